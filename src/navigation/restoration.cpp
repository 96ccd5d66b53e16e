#include <cassert>
#include <iterator>
#include <string_view>

#include "inventory/item_controller.hpp"
#include "navigation/panel_manager.hpp"
#include "navigation/restoration_tables.hpp"
#include "state/game_data_manager.hpp"

namespace terminus {
namespace {

using namespace restoration_tables;

// The album's camera marks belong to the item controller.
SceneObject* cameraMark(PanelManager& pm, int photo) {
    return pm.itemController->ScShotClickObjs_camera[size_t(photo)];
}

constexpr int kCardReaderItem = 22;

// The item whose use fills the place a use spot names in words, or -1. The gate's reader stays: it turns
// the plain card away and takes the charged one, which its handler uses up instead.
int filledBy(const SceneObject& o) {
    constexpr std::string_view kUse = "ItemController.Use_Item";
    if (!o.binding() || !o.text() || o.text()->find_first_not_of(" \n") == std::string::npos) return -1;
    const std::string& op = o.binding()->operation;
    if (!op.starts_with(kUse) || op.size() != kUse.size() + 3) return -1;
    int item = 0;
    for (char c : op.substr(kUse.size())) {
        if (c < '0' || c > '9') return -1;
        item = item * 10 + (c - '0');
    }
    return item == kCardReaderItem || item >= int(std::size(GameData{}.AfterUseImage)) ? -1 : item;
}

unsigned inputValues(const Block& b, const GameData& d) {
    unsigned values = 0;
    for (std::size_t i = 0; i < b.inputs.size(); ++i)
        if (saveFlag(d, b.inputs[i])) values |= 1u << i;
    return values;
}

void apply(PanelManager& pm, const Block& b, const GameData& d) {
    const Row* row = matchingRow(b, inputValues(b, d));
    if (!row) {
        assert(b.untouchedOtherwise && "the table lists every combination");
        return;
    }
    for (Field f : b.objects) (pm.*f)->setActive(row->shows(f));
}

} // namespace

// Everything that does not hang on a solved mystery, rebuilt from the save alone, so a restarted game
// looks as it was left. All_M_clearPanelMove runs first: it may show camera marks that block 1 hides.
void PanelManager::All_PanelChange() {
    const GameData& d = *gameDataManager->data;

    for (int n = 0; n < kPhotos; ++n)
        if (d.isSc[n]) cameraMark(*this, n)->setActive(false);

    for (const Block& b : kBlocks) apply(*this, b, d);
    HideFilledUseSpots();
    // No lamp is left lit by a blink that was cut short, in the view or in photo 1.
    TrainLight_AllOFF();
    TrainLight_AllOFF_Expand();

    Continue_button->setActive(GameUnderWay(d));
}

void PanelManager::HideFilledUseSpots() {
    const GameData& d = *gameDataManager->data;
    for (SceneObject* o : engine_.scene().objects()) {
        const int item = filledBy(*o);
        if (item >= 0) o->setActive(!saveFlag(d, used(item)));
    }
}

bool PanelManager::GameUnderWay(const GameData& d) {
    bool underWay = false;
    for (Flag f : kContinueFlags) underWay = underWay || saveFlag(d, f);
    return underWay;
}

} // namespace terminus
