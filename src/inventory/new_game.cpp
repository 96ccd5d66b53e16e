#include <algorithm>
#include <iterator>

#include "inventory/item_controller.hpp"
#include "navigation/panel_manager.hpp"
#include "puzzles/pass_manager.hpp"
#include "state/game_data_manager.hpp"

namespace terminus {
namespace {

// Where every icon and every item position goes back to; at the next start it means "not in the box",
// just as the zero position of a fresh record does.
constexpr Vec3 kParked{-1500, 0, 0};
constexpr Vec3 kPanelClosed{-1500, 0, 0};
constexpr Color kNotSelected{1, 1, 1, 1};

// The reset leaves the screen as it was; a player starting afresh expects a clean one: nothing selected,
// no item or photo panel open, and the album as a closing panel leaves it.
void clearScreen(ItemController& items) {
    for (size_t i = 0; i < items.itemObj.size(); ++i) {
        items.isUseItems[i] = false;
        items.itemObj[i]->setColor(kNotSelected);
        items.doubleClickObjs[i]->setLocalPosition(kPanelClosed);
    }
    for (SceneObject* photo : items.ScShotClickObjs) photo->setLocalPosition(kPanelClosed);
    for (SceneObject* frame : items.ScShotClickObjs_waku) frame->setActive(true);
    items.panelManager->ScShot_Move();
}

} // namespace

// Every write-back saves the whole record, so the file is written once per element; nothing reads it in
// between, and only the state after the last save counts.
void ItemController::ResetGameData() {
    for (size_t i = 0; i < itemObj.size(); ++i) {
        getImages[i] = false;
        BackgetImage();
        AfterUseItem[i] = false;
        BackAfterUse();
        itemObj[i]->setWorldPosition(kParked);
    }
    for (size_t s = 0; s < isitemBoxFulls.size(); ++s) {
        isitemBoxFulls[s] = false;
        BackInsertItemBox();
    }
    for (size_t i = 0; i < itemPos.size(); ++i) {
        itemPos[i] = kParked;
        BackVector3();
    }
    for (size_t k = 0; k < isClears.size(); ++k) {
        isClears[k] = false;
        BackMystery();
    }
    passManager->ResetPass();
    Initialize_MoveItemBox();

    // The remembered view stays: the new game walks to the first view, which takes its place.
    GameData& d = data();
    d.isKyukeiKey = false;
    d.is500yen = false;
    d.isRedTrain = false;
    d.isGreenTrain = false;
    d.isGreenSealed = false;
    d.isGreenSealed_Comp = false;
    d.isGreenSealed_Key = false;
    std::fill(std::begin(d.isRewardCheck), std::end(d.isRewardCheck), false);
    Del_ScShot();
    gameDataManager->Save();

    ScreenShotHint();
    panelManager->All_M_clearPanelMove();
    panelManager->All_PanelChange();
    clearScreen(*this);
}

} // namespace terminus
