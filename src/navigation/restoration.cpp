#include <cassert>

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
    // No lamp is left lit by a blink that was cut short, in the view or in photo 1.
    TrainLight_AllOFF();
    TrainLight_AllOFF_Expand();

    Continue_button->setActive(GameUnderWay(d));
}

bool PanelManager::GameUnderWay(const GameData& d) {
    bool underWay = false;
    for (Flag f : kContinueFlags) underWay = underWay || saveFlag(d, f);
    return underWay;
}

} // namespace terminus
