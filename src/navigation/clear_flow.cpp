/*
 * Plays what follows a solved mystery and brings the scene's objects in line with the game data.
 * MysteryClearMove hides the arrows and starts a sequence by name; registerClearFlow ties that
 * name to M_clear_Coroutine, so it has to run first. The coroutine moves the view, plays the sound
 * and calls the mystery's clearPanelMove. Those moves only read the progress flags and switch
 * objects on or off, so they can be repeated at will, and All_M_clearPanelMove uses them to set
 * the whole scene.
 */
#include <algorithm>
#include <cassert>
#include <span>
#include <string>

#include "audio/sound_manager.hpp"
#include "inventory/item_controller.hpp"
#include "navigation/clear_tables.hpp"
#include "navigation/panel_manager.hpp"
#include "state/game_data_manager.hpp"

namespace terminus {

using namespace clear_tables;

namespace {

// The camera marks are the album's objects; the clear flow only decides when each one is offered.
void setCameraMark(PanelManager& pm, int photo, bool shown) {
    pm.itemController->ScShotClickObjs_camera[size_t(photo)]->setActive(shown);
}

// Both ends are included, so a lid with a single mark gives the same number twice, as mystery 5
// does with 7 and 7.
void setCameraMarks(PanelManager& pm, int first, int last, bool shown) {
    for (int photo = first; photo <= last; ++photo) setCameraMark(pm, photo, shown);
}

bool isIn(std::span<const Field> fields, Field f) {
    return std::find(fields.begin(), fields.end(), f) != fields.end();
}

// Sets every object of a block, in the block's order: active when listed in `active`, inactive otherwise.
void showOnly(PanelManager& pm, std::span<const Field> block, std::span<const Field> active) {
    // Null entries pad the fixed-size arrays and have to be skipped before the member pointer is
    // used.
    for (Field f : block)
        if (f) (pm.*f)->setActive(isIn(active, f));
}

// Tries the rows in order, so the flags must come in the order of the table's columns. With
// kBottleRows, the flags true, false, true fail row one on the first flag and row two on the
// third, and settle on row three.
template <size_t N, size_t R>
const Row<N>& firstMatch(const std::array<Row<N>, R>& rows, const std::array<bool, N>& flags) {
    auto it = std::find_if(rows.begin(), rows.end(), [&](const Row<N>& row) {
        for (size_t i = 0; i < N; ++i)
            if (!matches(row.when[i], flags[i])) return false;
        return true;
    });
    assert(it != rows.end() && "the table lists every combination");
    return *it;
}

// Mysteries 10, 13, 15 and 16 have no entry in kLids and must not be looked up here; their moves
// use row tables instead.
const Lid& lidOf(int mystery) {
    auto it =
        std::find_if(kLids.begin(), kLids.end(), [mystery](const Lid& l) { return l.mystery == mystery; });
    assert(it != kLids.end() && "that mystery has no lid");
    return *it;
}

void applyLid(PanelManager& pm, int mystery) {
    const Lid& lid = lidOf(mystery);
    const GameData& d = *pm.gameDataManager->data;
    const bool solved = d.isClear_m[size_t(lid.mystery)];
    // kNoRewardItem is -1, so it is ruled out before the number serves as an index. A lid without
    // a reward never counts as taken and stays open once solved.
    const bool taken = lid.rewardItem != kNoRewardItem && d.getImage[size_t(lid.rewardItem)];
    std::span<const Field> active = !solved ? std::span<const Field>(lid.closed)
                                    : taken ? std::span<const Field>(lid.emptied)
                                            : std::span<const Field>(lid.open);
    // All three lists are walked against the same active set, so the objects of the two other
    // states go off. With mystery 6 solved and item 7 not yet taken, its two open objects are on
    // and the closed and emptied ones are off.
    showOnly(pm, lid.closed, active);
    showOnly(pm, lid.open, active);
    showOnly(pm, lid.emptied, active);
    setCameraMarks(pm, lid.firstMark, lid.lastMark, !solved);
}

using ClearPanelMove = void (PanelManager::*)();
// Indexed by mystery number, so the order must match kClearSequences; a swapped entry would update
// the wrong mystery's objects.
constexpr std::array<ClearPanelMove, kMysteries> kClearPanelMoves = {
    &PanelManager::M0_clearPanelMove,  &PanelManager::M1_clearPanelMove,  &PanelManager::M2_clearPanelMove,
    &PanelManager::M3_clearPanelMove,  &PanelManager::M4_clearPanelMove,  &PanelManager::M5_clearPanelMove,
    &PanelManager::M6_clearPanelMove,  &PanelManager::M7_clearPanelMove,  &PanelManager::M8_clearPanelMove,
    &PanelManager::M9_clearPanelMove,  &PanelManager::M10_clearPanelMove, &PanelManager::M11_clearPanelMove,
    &PanelManager::M12_clearPanelMove, &PanelManager::M13_clearPanelMove, &PanelManager::M14_clearPanelMove,
    &PanelManager::M15_clearPanelMove, &PanelManager::M16_clearPanelMove, &PanelManager::M17_clearPanelMove,
};

} // namespace

void PanelManager::MysteryClearMove(int mystery) {
    // Checked before the arrows are hidden: a number out of range would otherwise leave the player
    // without arrows and with no sequence to restore them.
    if (mystery < 0 || mystery >= kMysteries) return;
    AllArrows_false();
    engine_.sequencer().start(kClearSequences[size_t(mystery)].name);
}

// The arrows stay hidden until the sequence has left the clear view: nothing may walk away mid-clear.
Task PanelManager::M_clear_Coroutine(int mystery) {
    assert(mystery >= 0 && mystery < kMysteries);
    const ClearSequence& s = kClearSequences[size_t(mystery)];
    SetView(s.clearView.x, s.clearView.y);
    co_await WaitSeconds{1};
    if (s.steps == Steps::SignalWalk) {
        // The signal turns blue in front of the player, so the view moves before the sound.
        SetView(s.rewardView.x, s.rewardView.y);
        co_await WaitSeconds{1};
    }
    soundManager->PlayNumber(s.sound);
    (this->*kClearPanelMoves[size_t(mystery)])();
    if (s.steps == Steps::ToReward) {
        SetView(s.rewardView.x, s.rewardView.y);
        // Has to follow the move to the reward view, since the arrows are chosen from the camera
        // position.
        SetArrows();
    } else if (s.steps == Steps::InPlace) {
        SetArrows();
    } else {
        co_await WaitSeconds{1};
        // The message gives back the chrome and the arrows when it ends.
        PanelMove_expand_2(kSignalMessageCase);
    }
}

// M16's move runs twice in this loop, once from inside M15's and once in its own turn, with the
// same result.
void PanelManager::All_M_clearPanelMove() {
    for (ClearPanelMove move : kClearPanelMoves) (this->*move)();
}

void PanelManager::M0_clearPanelMove() {
    applyLid(*this, 0);
}
void PanelManager::M1_clearPanelMove() {
    applyLid(*this, 1);
}
void PanelManager::M2_clearPanelMove() {
    applyLid(*this, 2);
}
void PanelManager::M3_clearPanelMove() {
    applyLid(*this, 3);
}
void PanelManager::M4_clearPanelMove() {
    applyLid(*this, 4);
}
void PanelManager::M5_clearPanelMove() {
    applyLid(*this, 5);
}
void PanelManager::M6_clearPanelMove() {
    applyLid(*this, 6);
}
void PanelManager::M7_clearPanelMove() {
    applyLid(*this, 7);
}
void PanelManager::M8_clearPanelMove() {
    applyLid(*this, 8);
}
void PanelManager::M9_clearPanelMove() {
    applyLid(*this, 9);
}

void PanelManager::M10_clearPanelMove() {
    const GameData& d = *gameDataManager->data;
    const auto& row = firstMatch(kBottleRows, {d.AfterUseImage[14], d.isClear_m[10], d.getImage[15]});
    showOnly(*this, kBottleObjects, row.active);
    // The mark follows isClear_m[10] alone, not the chosen row, so it is on while M10 is unsolved
    // even if AfterUseImage[14] is still false.
    setCameraMark(*this, kBottleMark, !d.isClear_m[10]);
}

void PanelManager::M11_clearPanelMove() {
    applyLid(*this, 11);
}
void PanelManager::M12_clearPanelMove() {
    applyLid(*this, 12);
}

void PanelManager::M13_clearPanelMove() {
    const GameData& d = *gameDataManager->data;
    // The closed cabinet can come back after solving: with M13 solved, item 18 taken and item 17
    // not, row three shows it again, and marks 19 to 23 return with it.
    const auto& row = firstMatch(kCabinetRows, {d.isClear_m[13], d.getImage[17], d.getImage[18]});
    showOnly(*this, kCabinetObjects, row.active);
    // The photos are offered wherever the closed cabinet shows, not only while M13 is unsolved.
    setCameraMarks(*this, kCabinetFirstMark, kCabinetLastMark,
                   isIn(row.active, &PanelManager::R1_121_1_close));
}

void PanelManager::M14_clearPanelMove() {
    applyLid(*this, 14);
}

void PanelManager::M15_clearPanelMove() {
    const bool solved = gameDataManager->data->isClear_m[15];
    showOnly(*this, kSignalObjects, firstMatch(kSignalRows, {solved}).active);
    setCameraMarks(*this, kSignalFirstMark, kSignalLastMark, !solved);
    // Only a first setting: when M15 and M16 are both solved, this turns the mark on and the M16
    // call below turns it off again.
    setCameraMark(*this, kWiFiMark, solved);
    // Mark 30 belongs to M16 as well; M16 has the last word, whichever of the two runs first.
    M16_clearPanelMove();
}

void PanelManager::M16_clearPanelMove() {
    const GameData& d = *gameDataManager->data;
    showOnly(*this, kFanObjects, firstMatch(kFanRows, {d.isClear_m[16], d.getImage[20]}).active);
    // Tests both mysteries itself, so the mark comes out right even when this move is called on
    // its own.
    setCameraMark(*this, kWiFiMark, d.isClear_m[15] && !d.isClear_m[16]);
}

void PanelManager::M17_clearPanelMove() {
    applyLid(*this, 17);
}

void PanelManager::registerClearFlow() {
    auto& routines = engine_.routines();
    // The lambda copies m, because the loop variable is gone by the time the sequence is started.
    for (int m = 0; m < kMysteries; ++m)
        routines.addSequence(kClearSequences[size_t(m)].name, [this, m] { return M_clear_Coroutine(m); });

    auto& ops = engine_.operations();
    ops.addInt("PanelManager.MysteryClearMove", [this](int mystery) { MysteryClearMove(mystery); });
    // Each move gets its own operation name, M0 to M17, and goes through the same table as the
    // coroutine, so both reach the same method.
    for (int m = 0; m < kMysteries; ++m)
        ops.add("PanelManager.M" + std::to_string(m) + "_clearPanelMove",
                [this, m] { (this->*kClearPanelMoves[size_t(m)])(); });
}

} // namespace terminus
