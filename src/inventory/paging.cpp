/*
 * Scrolls the item strip in half-slot steps and toggles which icon is selected. Paging reads the
 * strip's position back from the scene object at each tap, and the left limit is worked out afresh
 * from the occupied slots. The selection handlers all end in one toggle, which looks up the icon
 * under the pointer and changes its flag and colour together.
 */
#include "audio/sound_manager.hpp"
#include "inventory/item_controller.hpp"

namespace terminus {
namespace {

// One tap pages the strip by half a slot; it can go left until the highest occupied slot stands where
// slot 0 stood (110 canvas units per slot).
constexpr float kPageStep = 55;
constexpr int kSlotPitch = 110;

constexpr Color kSelected{0, 1, 0, 1};
constexpr Color kNotSelected{1, 1, 1, 1};

} // namespace

void ItemController::registerPaging() {
    auto& ops = engine_.operations();
    ops.add("ItemController.Right_MoveItemBox", [this] { Right_MoveItemBox(); });
    ops.add("ItemController.Left_MoveItemBox", [this] { Left_MoveItemBox(); });
    ops.add("ItemController.Initialize_MoveItemBox", [this] { Initialize_MoveItemBox(); });
    ops.add("ItemController.Left_Items_Move", [this] { Left_Items_Move(); });
    ops.add("ItemController.ItemChoise", [this] { ItemChoise(); });
    ops.add("ItemController.ItemUseActive", [this] { ItemUseActive(); });
    ops.add("ItemController.ItemIcon_Tap", [this] { ItemIcon_Tap(); });
}

void ItemController::Initialize_MoveItemBox() {
    itemBoxPos_X = 0;
    itemBoxPos_Y = ItemBox->localPosition().y;
    ItemBox->setLocalPosition({itemBoxPos_X, itemBoxPos_Y, 0});
}

void ItemController::Right_MoveItemBox() {
    soundManager->Play_SE_033();
    const Vec3 at = ItemBox->localPosition();
    itemBoxPos_X = at.x;
    itemBoxPos_Y = at.y;
    // The step comes first and the check after: from 0 the strip lands on 55 and is put back to 0.
    ItemBox->setLocalPosition({itemBoxPos_X + kPageStep, itemBoxPos_Y, 0});
    if (ItemBox->localPosition().x > 0) Initialize_MoveItemBox();
}

void ItemController::Left_MoveItemBox() {
    Left_Items_Move();
    soundManager->Play_SE_033();
    const Vec3 at = ItemBox->localPosition();
    itemBoxPos_X = at.x;
    itemBoxPos_Y = at.y;
    // Tested before the step: with slot 2 the highest in use the limit is -220, so four taps from
    // 0 reach it and a fifth moves nothing.
    if (itemBoxPos_X > float(itemMoveNum * -kSlotPitch))
        ItemBox->setLocalPosition({itemBoxPos_X - kPageStep, itemBoxPos_Y, 0});
}

// An empty box keeps the limit it had.
void ItemController::Left_Items_Move() {
    // Searching from the top makes gaps count: with slots 0 and 3 full the result is 3.
    for (int s = kSlots - 1; s >= 0; --s) {
        if (!isitemBoxFulls[size_t(s)]) continue;
        itemMoveNum = s;
        return;
    }
}

void ItemController::ItemChoise() {
    soundManager->Play_SE_012();
    toggleSelection();
}

void ItemController::ItemUseActive() {
    toggleSelection();
}

// Both taps of a double tap toggle, so an icon that was not selected ends up unselected again.
void ItemController::ItemIcon_Tap() {
    ItemChoise();
    DoubleClickItem_1();
}

void ItemController::toggleSelection() {
    SceneObject* hit = engine_.hitTestTap();
    if (!hit) return;
    clickUseItem = hit;
    const int n = itemNumber(hit->name(), "image");
    if (n < 0) return;
    if (isUseItems[size_t(n)]) {
        isUseItems[size_t(n)] = false;
        itemObj[size_t(n)]->setColor(kNotSelected);
        return;
    }
    // Clearing every icon first keeps the selection to one.
    for (size_t k = 0; k < itemObj.size(); ++k) {
        isUseItems[k] = false;
        itemObj[k]->setColor(kNotSelected);
    }
    isUseItems[size_t(n)] = true;
    itemObj[size_t(n)]->setColor(kSelected);
}

} // namespace terminus
