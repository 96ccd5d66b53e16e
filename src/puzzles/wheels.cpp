/*
 * Steps the wheels of the wheel puzzles and checks the combination after each step. UpMystery and
 * DownMystery pick the action from the puzzle's kind; turn changes the stored value, redraws it as
 * a text label or a picture, and notes whether every wheel matches its answer. It then starts a
 * delay sequence by name, which registerWheels ties to ClearJudge_Delay, next to the tap
 * operations that lead back into turn.
 */
#include <algorithm>

#include "audio/sound_manager.hpp"
#include "puzzles/pass_manager.hpp"

namespace terminus {
namespace {

std::string labelText(MysteryKind kind, int value) {
    switch (kind) {
    case MysteryKind::LetterWheels: return std::string(1, char('A' + value));
    // Value must be 0 to 3: 0 gives "r" and 3 gives "l", while 4 would pick the terminating NUL.
    case MysteryKind::RialWheels: return std::string(1, "rial"[value]);
    default: return std::to_string(value);
    }
}

} // namespace

void PassManager::UpMystery(int mystery, int input) {
    if (mystery < 0 || mystery >= kMysteries) return;
    switch (kMysteryShapes[size_t(mystery)].kind) {
    case MysteryKind::Blind: UpMystery3_Pass(); return;
    case MysteryKind::Buttons: press(mystery, input); return;
    default: turn(mystery, input, +1); return;
    }
}

// Among the wheel kinds only letter wheels turn backwards; the others reach a value below by going
// round.
void PassManager::DownMystery(int mystery, int input) {
    if (mystery < 0 || mystery >= kMysteries) return;
    switch (kMysteryShapes[size_t(mystery)].kind) {
    case MysteryKind::Blind: DownMystery3_Pass(); return;
    case MysteryKind::LetterWheels: turn(mystery, input, -1); return;
    default: return;
    }
}

void PassManager::turn(int mystery, int wheel, int step) {
    const MysteryShape& shape = kMysteryShapes[size_t(mystery)];
    if (wheel < 0 || wheel >= shape.inputs) return;
    Wheels w = wheels(mystery);
    soundManager->Play_SE_002();
    int& value = w.values[size_t(wheel)];
    // Wraps at both ends: with a range of 4, 3 steps up to 0 and 0 steps down to 3.
    if (step > 0)
        value = value == shape.range - 1 ? 0 : value + 1;
    else
        value = value == 0 ? shape.range - 1 : value - 1;
    // Only the turned wheel is compared again, so the check of all flags below relies on the
    // others still matching their values.
    w.flags[size_t(wheel)] = value == answer_[size_t(mystery)][size_t(wheel)];
    if (w.labels.empty())
        M_fig(mystery, wheel);
    else if (SceneObject* label = w.labels[size_t(wheel)])
        label->setText(labelText(shape.kind, value));
    *w.settle = std::all_of(w.flags.begin(), w.flags.end(), [](bool f) { return f; });
    // One settle delay per tap; those begun on a wrong combination end at once.
    engine_.sequencer().start("M" + std::to_string(mystery) + "_ClearJudge_Delay");
}

void PassManager::M_fig(int mystery, int wheel) {
    const MysteryShape& shape = kMysteryShapes[size_t(mystery)];
    Wheels w = wheels(mystery);
    std::span<SceneObject*> pictures = w.pictures[size_t(wheel)];
    int value = w.values[size_t(wheel)];
    // Checked before anything is hidden, so a value out of range leaves the current picture
    // showing.
    if (value < 0 || value >= shape.range) return;
    M_fig_false(mystery, wheel);
    // Reversed wheels store their pictures in descending order: with a range of 10, value 2 shows
    // picture 7.
    int shown = shape.kind == MysteryKind::ReversedPictureWheels ? shape.range - 1 - value : value;
    pictures[size_t(shown)]->setActive(true);
}

void PassManager::M_fig_false(int mystery, int wheel) {
    std::span<SceneObject*> pictures = wheels(mystery).pictures[size_t(wheel)];
    for (SceneObject* picture : pictures) picture->setActive(false);
}

void PassManager::registerWheels() {
    auto& ops = engine_.operations();
    auto& routines = engine_.routines();
    for (int n = 0; n < kMysteries; ++n) {
        if (!isWheelMystery(n)) continue;
        const std::string m = std::to_string(n);
        for (int k = 0; k < kMysteryShapes[size_t(n)].inputs; ++k) {
            const std::string pass = "_Pass" + std::to_string(k);
            ops.add("PassManager.UpMystery" + m + pass, [this, n, k] { UpMystery(n, k); });
            if (kMysteryShapes[size_t(n)].kind == MysteryKind::LetterWheels)
                ops.add("PassManager.DownMystery" + m + pass, [this, n, k] { DownMystery(n, k); });
        }
        // The name must stay the same as the one turn builds when it starts the delay.
        routines.addSequence("M" + m + "_ClearJudge_Delay", [this, n] { return ClearJudge_Delay(n); });
    }
}

} // namespace terminus
