/*
 * Takes the presses of the button mysteries and of M3's blind, and shows their feedback. Each
 * press is counted and compared with the next value of the answer; a full right run goes to
 * ClearJudge, at once or through a delay sequence, and a full count without one fails the round.
 * Feedback runs as a sequence started by name, so the names registered at the end have to match
 * those that press looks up. The blind moves before its press is judged.
 */
#include "audio/sound_manager.hpp"
#include "navigation/panel_manager.hpp"
#include "puzzles/answers.hpp"
#include "puzzles/pass_manager.hpp"
#include "state/game_data_manager.hpp"

namespace terminus {
namespace {

struct FeedbackName {
    int mystery, button;
    const char* name;
};

// The feedback sequence that each press starts, by mystery and button number.
constexpr std::array<FeedbackName, 19> kFeedback = {{
    {1, 0, "M1_0_ON"},    {1, 1, "M1_1_ON"},    {1, 2, "M1_2_ON"},   {1, 3, "M1_3_ON"},   {5, 0, "M5_0_TA"},
    {5, 1, "M5_1_KUCHI"}, {5, 2, "M5_2_SHINA"}, {5, 3, "M5_3_KAI"},  {10, 1, "M10_1_ON"}, {10, 2, "M10_2_ON"},
    {10, 3, "M10_3_ON"},  {10, 4, "M10_4_ON"},  {10, 5, "M10_5_ON"}, {10, 6, "M10_6_ON"}, {10, 7, "M10_7_ON"},
    {10, 8, "M10_8_ON"},  {16, 0, "M16_0_ON"},  {16, 1, "M16_1_ON"}, {16, 2, "M16_2_ON"},
}};

// M1's outer lamps stay lit longer than the inner two.
constexpr std::array<float, 4> kM1LitSeconds = {1.0f, 0.2f, 0.2f, 1.0f};
// The wait between a press and the change it shows, the same for all four button mysteries.
constexpr float kFeedbackLead = 0.05f;
// How long M5's figure or M10's lamp stays hidden.
constexpr float kBlinkSeconds = 0.2f;
constexpr float kM16PressedSeconds = 0.25f;

// Gives null for a pair that is not in the table. press passes the result straight to the
// sequencer, so every button a shape allows needs an entry above.
const char* feedbackName(int mystery, int button) {
    for (const FeedbackName& f : kFeedback)
        if (f.mystery == mystery && f.button == button) return f.name;
    return nullptr;
}

// Shows target and hides the other two, so the blind has one visible position. A target outside
// the three would hide them all.
void moveTo(SceneObject* target, SceneObject* a, SceneObject* b, SceneObject* c) {
    for (SceneObject* o : {a, b, c}) o->setActive(o == target);
}

} // namespace

// Keeps two counts: progress, which a wrong press sets back to 0, and presses, which goes on so
// that a round ends after length presses.
void PassManager::press(int mystery, int input) {
    const MysteryShape& shape = kMysteryShapes[size_t(mystery)];
    // Input outside the shape leaves before any sound or count; M10 starts at 1, so its button 0
    // is ignored.
    if (input < shape.first || input >= shape.first + shape.inputs) return;
    const bool buttons = shape.kind == MysteryKind::Buttons;
    const int length = shape.range;
    const std::vector<int>& answer = answer_[size_t(mystery)];
    Steps s = steps(mystery);
    const int before = *s.progress;

    // Button 1 of M16 is the silent one.
    if (buttons && !(mystery == 16 && input == 1)) soundManager->Play_SE_002();
    ++*s.presses;
    if (buttons) engine_.sequencer().start(feedbackName(mystery, input));

    // True when this press is the last right one and all before it were right.
    const bool completes = before == length - 1 && input == answer[size_t(length - 1)];
    // With length 5, one wrong press and then four right ones make presses 5 and before 3, so the
    // round fails and both counts restart. A mystery already solved does not fail again.
    if (*s.presses == length && !completes && !gameDataManager->data->isClear_m[size_t(mystery)]) {
        M_Pass_boolOff(mystery);
        *s.presses = 0;
        panelManager->PanelMove_expand_2(10);
        // The caller has already moved the blind for this press; a failed round puts it back in
        // the middle.
        if (mystery == 3) moveTo(m3_Pass0_Mid, m3_Pass0_Up, m3_Pass0_Mid, m3_Pass0_Down);
        return;
    }
    // After a complete run progress stays at length, so the bound has to be tested before the
    // answer is indexed.
    if (before < length && input == answer[size_t(before)]) {
        s.flags[size_t(before)] = true;
        *s.progress = before + 1;
        if (*s.progress < length) return;
        // M3 and M5 are judged within the press. M1, M10 and M16 start a sequence that waits
        // first, under the name registerJudges gave it.
        switch (mystery) {
        case 3:
        case 5: ClearJudge(mystery); break;
        default: engine_.sequencer().start("M" + std::to_string(mystery) + "_Clear_delay"); break;
        }
        return;
    }
    // A wrong press only restarts the count of right ones; it is never a first step itself.
    M_Pass_boolOff(mystery);
}

// Leaves the press count alone, because press still needs it to end the round; code that starts a
// new round zeroes it separately.
void PassManager::M_Pass_boolOff(int mystery) {
    Steps s = steps(mystery);
    *s.progress = 0;
    for (bool& f : s.flags) f = false;
}

// Moves the blind first, so that a failed round can still return it to the middle afterwards.
void PassManager::UpMystery3_Pass() {
    UpBlind();
    press(3, answers::kUp);
}

void PassManager::DownMystery3_Pass() {
    DownBlind();
    press(3, answers::kDown);
}

// Moves one position up and stops at the top, where the caller still counts the press. The else-if
// chain keeps one call from moving two positions. The log names the position before the move.
void PassManager::UpBlind() {
    soundManager->Play_SE_015();
    if (m3_Pass0_Up->activeSelf()) {
        engine_.log().info("上");
    } else if (m3_Pass0_Mid->activeSelf()) {
        moveTo(m3_Pass0_Up, m3_Pass0_Up, m3_Pass0_Mid, m3_Pass0_Down);
        engine_.log().info("中");
    } else if (m3_Pass0_Down->activeSelf()) {
        moveTo(m3_Pass0_Mid, m3_Pass0_Up, m3_Pass0_Mid, m3_Pass0_Down);
        engine_.log().info("下");
    }
}

// Moves one position down; at the bottom only the sound plays.
void PassManager::DownBlind() {
    soundManager->Play_SE_015();
    if (m3_Pass0_Up->activeSelf())
        moveTo(m3_Pass0_Mid, m3_Pass0_Up, m3_Pass0_Mid, m3_Pass0_Down);
    else if (m3_Pass0_Mid->activeSelf())
        moveTo(m3_Pass0_Down, m3_Pass0_Up, m3_Pass0_Mid, m3_Pass0_Down);
}

// Each co_await hands control back to the engine, so other presses and sequences can run between
// the steps.
Task PassManager::Feedback(int mystery, int button) {
    const size_t b = size_t(button);
    switch (mystery) {
    case 1:
        // A lamp pressed again while still lit goes dark for the lead and lights anew, and stays lit for
        // the new press's whole time, so that the second of two like presses (4, 4) shows as a press.
        m1_BlackPanel->setActive(true);
        ++m1Lit_[b];
        m1_Pass_Obj_ON[b]->setActive(false);
        m1_Pass_Obj_OFF[b]->setActive(true);
        co_await WaitSeconds{kFeedbackLead};
        m1_Pass_Obj_OFF[b]->setActive(false);
        m1_Pass_Obj_ON[b]->setActive(true);
        co_await WaitSeconds{kM1LitSeconds[b]};
        // Lamp 0 pressed at 0 s and again at 0.5 s: the first run ends at 1.05 s, finds the count
        // at 1 and leaves the lamp lit; the second ends at 1.55 s and puts it out.
        if (--m1Lit_[b] == 0) {
            m1_Pass_Obj_OFF[b]->setActive(true);
            m1_Pass_Obj_ON[b]->setActive(false);
        }
        m1_BlackPanel->setActive(false);
        break;
    case 5:
        m1_BlackPanel->setActive(true);
        co_await WaitSeconds{kFeedbackLead};
        m5_fig[b]->setActive(false);
        co_await WaitSeconds{kBlinkSeconds};
        m5_fig[b]->setActive(true);
        m1_BlackPanel->setActive(false);
        break;
    case 10:
        m10_BlackPanel->setActive(true);
        co_await WaitSeconds{kFeedbackLead};
        // M10's buttons count from 1 and its lamps from 0, so button 8 is lamp 7.
        m10_Pass_Obj_ON[b - 1]->setActive(false);
        co_await WaitSeconds{kBlinkSeconds};
        m10_Pass_Obj_ON[b - 1]->setActive(true);
        m10_BlackPanel->setActive(false);
        break;
    case 16:
        m16_BlackPanel->setActive(true);
        co_await WaitSeconds{kFeedbackLead};
        m16_Pass_Obj_osu[b]->setActive(true);
        co_await WaitSeconds{kM16PressedSeconds};
        m16_Pass_Obj_osu[b]->setActive(false);
        m16_BlackPanel->setActive(false);
        break;
    default: break;
    }
}

void PassManager::registerSequences() {
    auto& ops = engine_.operations();
    for (int n = 0; n < kMysteries; ++n) {
        const MysteryShape& shape = kMysteryShapes[size_t(n)];
        // Wheel mysteries are skipped here, and so is the blind, whose two operations have no
        // button number and are added below.
        if (shape.kind != MysteryKind::Buttons) continue;
        for (int b = shape.first; b < shape.first + shape.inputs; ++b)
            ops.add("PassManager.UpMystery" + std::to_string(n) + "_Pass" + std::to_string(b),
                    [this, n, b] { UpMystery(n, b); });
    }
    ops.add("PassManager.UpMystery3_Pass", [this] { UpMystery3_Pass(); });
    ops.add("PassManager.DownMystery3_Pass", [this] { DownMystery3_Pass(); });
    // The lambda copies the entry, so each routine keeps its own mystery and button.
    for (const FeedbackName& f : kFeedback)
        engine_.routines().addSequence(f.name, [this, f] { return Feedback(f.mystery, f.button); });
}

} // namespace terminus
