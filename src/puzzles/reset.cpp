/*
 * Puts the mysteries back to their starting input, both the stored values and the scene objects
 * that show them. ResetInput does this for one mystery, by the wheel path or the sequence path,
 * and leaves its solved flag alone; ResetPass runs it for all of them and clears those flags too.
 */
#include "puzzles/pass_manager.hpp"
#include "state/game_data_manager.hpp"

namespace terminus {

void PassManager::ResetInput(int mystery) {
    if (mystery < 0 || mystery >= kMysteries) return;
    const MysteryShape& shape = kMysteryShapes[size_t(mystery)];
    const std::vector<int>& answer = answer_[size_t(mystery)];
    if (isWheelMystery(mystery)) {
        Wheels w = wheels(mystery);
        for (size_t k = 0; k < size_t(shape.inputs); ++k) {
            w.values[k] = 0;
            // A wheel whose answer is its first value is right without a tap.
            w.flags[k] = answer[k] == 0;
            // Text wheels finish inside this block: their picture spans are empty, so the picture
            // code below would index past the end.
            if (!w.labels.empty()) {
                if (w.labels[k])
                    w.labels[k]->setText(shape.kind == MysteryKind::LetterWheels ? "A"
                                         : shape.kind == MysteryKind::RialWheels ? "r"
                                                                                 : "0");
                continue;
            }
            // Hides whatever the last value showed, so that only the starting picture remains.
            M_fig_false(mystery, int(k));
            // On reversed wheels value 0 starts on the last picture: with a range of 4 that is
            // picture 3.
            if (shape.kind == MysteryKind::ReversedPictureWheels) {
                w.pictures[k][size_t(shape.range - 1)]->setActive(true);
            } else {
                w.pictures[k][0]->setActive(true);
                // The ice wheels start on two pictures together; the first tap leaves one.
                if (mystery == 15) w.pictures[k][5]->setActive(true);
            }
        }
        *w.settle = false;
        return;
    }
    Steps s = steps(mystery);
    // This clears the progress and the flags but keeps the press count, which therefore needs its
    // own reset.
    M_Pass_boolOff(mystery);
    *s.presses = 0;
    // The resting look is whatever Feedback returns to: M5's figures and M10's lamps are shown and
    // blink off, while M1's lit lamps and M16's pressed pictures are hidden and flash on.
    switch (mystery) {
    case 1:
        for (SceneObject* lit : m1_Pass_Obj_ON) lit->setActive(false);
        m1_BlackPanel->setActive(false);
        break;
    case 3:
        m3_Pass0_Up->setActive(false);
        m3_Pass0_Mid->setActive(true);
        m3_Pass0_Down->setActive(false);
        m3_Pass0_UpArrow->setActive(true);
        m3_Pass0_DownArrow->setActive(true);
        break;
    case 5:
        for (SceneObject* figure : m5_fig) figure->setActive(true);
        break;
    case 10:
        for (SceneObject* lit : m10_Pass_Obj_ON) lit->setActive(true);
        m10_BlackPanel->setActive(false);
        break;
    case 16:
        for (SceneObject* pressed : m16_Pass_Obj_osu) pressed->setActive(false);
        m16_BlackPanel->setActive(false);
        break;
    default: break;
    }
}

// Changes the game data in memory and does not call Save itself.
void PassManager::ResetPass() {
    for (int n = 0; n < kMysteries; ++n) {
        ResetInput(n);
        gameDataManager->data->isClear_m[size_t(n)] = false;
    }
}

} // namespace terminus
