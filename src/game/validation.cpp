/*
 * Compares separate accounts of the same state and reports where they disagree: icon positions
 * against slot flags and the save record, and a save text against what it writes back after
 * parsing. Findings are gathered as text and nothing is repaired. The box check first maps icons
 * to slots by position, and its later steps all read that map.
 */
#include "game/validation.hpp"

#include "game/game.hpp"
#include "inventory/item_controller.hpp"
#include "navigation/panel_manager.hpp"
#include "platform/math.hpp"
#include "state/game_data.hpp"
#include "state/game_data_manager.hpp"

namespace terminus {
namespace {

std::string itemName(size_t i) {
    // Pads to three digits, so 7 becomes "item 007"; the min keeps the unsigned subtraction from
    // wrapping for longer numbers.
    std::string n = std::to_string(i);
    return "item " + std::string(3 - std::min<size_t>(3, n.size()), '0') + n;
}

void checkItemBox(const ItemController& items, const GameData& record, bool holdings,
                  std::vector<std::string>& out) {
    // The box as the icons show it: which item stands on which slot. Slots and icons ride on the same
    // strip, so the comparison holds on every page.
    std::array<int, ItemController::kSlots> onSlot;
    // Item 0 is a real item, so an empty slot needs -1.
    onSlot.fill(-1);
    std::array<bool, ItemController::kItems> inBox{};
    std::array<Vec3, ItemController::kItems> icons;
    for (size_t i = 0; i < icons.size(); ++i) icons[i] = items.itemObj[i]->worldPosition();
    for (size_t s = 0; s < items.itemBoxObj.size(); ++s) {
        const Vec3 slot = items.itemBoxObj[s]->worldPosition();
        for (size_t i = 0; i < icons.size(); ++i) {
            if (!samePosition(icons[i], slot)) continue;
            // The first icon found keeps the slot and a second is only reported. Both still count
            // as in the box below, so the holdings check doesn't also call the second one missing.
            if (onSlot[s] >= 0)
                out.push_back("slot " + std::to_string(s) +
                              " holds two icons: " + itemName(size_t(onSlot[s])) + " and " + itemName(i));
            else
                onSlot[s] = int(i);
            inBox[i] = true;
        }
    }
    int held = 0;
    bool gap = false;
    for (size_t s = 0; s < onSlot.size(); ++s) {
        const bool full = items.isitemBoxFulls[s];
        if (full != (onSlot[s] >= 0))
            out.push_back(
                "slot " + std::to_string(s) +
                (full ? " is marked full but no icon stands on it" : " has an icon but is marked empty"));
        // With icons on slots 0, 1 and 3, slot 2 sets the gap and slot 3 is reported, as is every
        // held slot after it. Empty slots at the end report nothing.
        if (onSlot[s] < 0) {
            gap = true;
            continue;
        }
        ++held;
        if (gap) out.push_back("the box has a gap before slot " + std::to_string(s));
    }
    if (held > ItemController::kObtainable)
        out.push_back(std::to_string(held) + " items held, more than the " +
                      std::to_string(ItemController::kObtainable) + " there are");
    // Checks both directions: an icon without a matching record, and a recorded item without an
    // icon. With holdings false the loop never runs.
    for (size_t i = 0; holdings && i < inBox.size(); ++i) {
        const bool shouldHold = record.getImage[i] && !record.AfterUseImage[i];
        if (inBox[i] != shouldHold)
            out.push_back(itemName(i) + (inBox[i] ? " is in the box but was never picked up or is used up"
                                                  : " was picked up and not used, but is not in the box"));
    }

    int selected = 0;
    for (bool b : items.isUseItems) selected += b ? 1 : 0;
    if (selected > 1) out.push_back(std::to_string(selected) + " items are selected at once");
}

} // namespace

std::vector<std::string> checkInvariants(Game& game, bool recordHandMade) {
    std::vector<std::string> out;
    checkItemBox(game.items(), *game.store().data, !recordHandMade, out);
    // Either none or all of the pieces may be shown; any count between means a switch reached only
    // some of them.
    auto [shown, all] = game.panels().chromeShown();
    if (shown != 0 && shown != all)
        out.push_back("the chrome is half shown: " + std::to_string(shown) + " of " + std::to_string(all) +
                      " pieces");
    return out;
}

// Stops at the first failure, and of several warnings names only the first. The final comparison
// is byte for byte, so a text that parses cleanly still fails if it is written back differently.
std::string checkSaveText(std::string_view text) {
    GameData record;
    LoadReport report = parseGameData(text, record);
    if (!report.ok) return "the save does not load: " + report.error;
    if (!report.warnings.empty()) return "the save loads with a warning: " + report.warnings.front();
    std::string again;
    serializeGameData(record, again);
    if (again != text) return "the save does not write back to the same text";
    return "";
}

} // namespace terminus
