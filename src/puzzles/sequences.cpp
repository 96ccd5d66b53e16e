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

// A press shows in the frame of the tap, and long enough to be seen on a phone; M1's outer lamps stay lit
// longer than the inner two.
constexpr std::array<float, 4> kM1LitSeconds = {1.0f, 0.35f, 0.35f, 1.0f};
constexpr float kPressShown = 0.35f;
// A button pressed again while it still shows its press springs back this long first, so that the
// second of two like presses (4, 4) shows as a press of its own.
constexpr float kRepress = 0.08f;
// A wrong sequence: the press's click, then the buzz, while every lamp or button shows the reset; then
// the message.
constexpr float kBuzzAfter = 0.12f;
constexpr float kResetShown = 0.5f;

// Gives null for a pair that is not in the table. press passes the result straight to the
// sequencer, so every button a shape allows needs an entry above.
const char* feedbackName(int mystery, int button) {
    for (const FeedbackName& f : kFeedback)
        if (f.mystery == mystery && f.button == button) return f.name;
    return nullptr;
}

// Zoom case 10: the message that the sequence was wrong.
constexpr int kFailureMessage = 10;

// Shows target and hides the other two, so the blind has one visible position. A target outside
// the three would hide them all.
void moveTo(SceneObject* target, SceneObject* a, SceneObject* b, SceneObject* c) {
    for (SceneObject* o : {a, b, c}) o->setActive(o == target);
}

} // namespace

void PassManager::press(int mystery, int input) {
    const MysteryShape& shape = kMysteryShapes[size_t(mystery)];
    if (input < shape.first || input >= shape.first + shape.inputs) return;
    const bool buttons = shape.kind == MysteryKind::Buttons;
    const int length = shape.range;
    const std::vector<int>& answer = answer_[size_t(mystery)];
    Steps s = steps(mystery);
    const int before = *s.progress;

    // Button 1 of M16 has no click of its own: it gets the plain press click, so that every press is heard.
    if (buttons) {
        if (mystery == 16 && input == 1)
            soundManager->Play_SE_press();
        else
            soundManager->Play_SE_002();
    }
    ++*s.presses;
    if (buttons)
        engine_.sequencer().start(feedbackName(mystery, input));
    else
        engine_.sequencer().start(Feedback(mystery, input),
                                  mystery == 3 && input == answers::kUp ? "M3_Up" : "M3_Down");

    const bool completes = before == length - 1 && input == answer[size_t(length - 1)];
    if (*s.presses == length && !completes && !gameDataManager->data->isClear_m[size_t(mystery)]) {
        M_Pass_boolOff(mystery);
        *s.presses = 0;
        if (mystery == 3) moveTo(m3_Pass0_Mid, m3_Pass0_Up, m3_Pass0_Mid, m3_Pass0_Down);
        engine_.sequencer().start(WrongSequence(mystery), "WrongSequence");
        return;
    }
    if (before < length && input == answer[size_t(before)]) {
        s.flags[size_t(before)] = true;
        *s.progress = before + 1;
        if (*s.progress < length) return;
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

SceneObject* PassManager::blackPanel(int mystery) const {
    switch (mystery) {
    case 1:
    case 5: return m1_BlackPanel; // M5 has none of its own
    case 10: return m10_BlackPanel;
    case 16: return m16_BlackPanel;
    default: return nullptr;
    }
}

// How a button looks pressed: M1's lamp lit, M5's figure blinked away to its tile, M10's lamp dark to its
// socket, M16's button sunk in, M3's arrow pushed in.
void PassManager::setPressedLook(int mystery, int button, bool pressed) {
    const size_t b = size_t(button);
    switch (mystery) {
    case 1:
        m1_Pass_Obj_ON[b]->setActive(pressed);
        m1_Pass_Obj_OFF[b]->setActive(!pressed);
        break;
    case 3:
        (button == answers::kUp ? m3_Pass0_UpArrow_pressed : m3_Pass0_DownArrow_pressed)->setActive(pressed);
        break;
    case 5: m5_fig[b]->setActive(!pressed); break;
    case 10: m10_Pass_Obj_ON[b - 1]->setActive(!pressed); break;
    case 16: m16_Pass_Obj_osu[b]->setActive(pressed); break;
    default: break;
    }
}

void PassManager::holdPressed(int mystery, int button) {
    if (held_[size_t(mystery)][size_t(button)]++ == 0) setPressedLook(mystery, button, true);
}

void PassManager::releasePressed(int mystery, int button) {
    if (--held_[size_t(mystery)][size_t(button)] == 0) setPressedLook(mystery, button, false);
}

// The press shows at once, in the frame of the tap, and stays its time; presses that overlap keep it
// showing until the last of them ends.
Task PassManager::Feedback(int mystery, int button) {
    SceneObject* black = blackPanel(mystery);
    if (black) black->setActive(true);
    if (held_[size_t(mystery)][size_t(button)] > 0) {
        setPressedLook(mystery, button, false);
        co_await WaitSeconds{kRepress};
    }
    holdPressed(mystery, button);
    setPressedLook(mystery, button, true);
    co_await WaitSeconds{mystery == 1 ? kM1LitSeconds[size_t(button)] : kPressShown};
    releasePressed(mystery, button);
    if (black) black->setActive(false);
}

// The last press made a wrong sequence: a buzz, and every lamp or button of the puzzle shows the reset
// together for a moment (M3's blind is already back in the middle); then the message says to start again.
Task PassManager::WrongSequence(int mystery) {
    const MysteryShape& shape = kMysteryShapes[size_t(mystery)];
    co_await WaitSeconds{kBuzzAfter};
    soundManager->Play_SE_wrong();
    if (shape.kind == MysteryKind::Buttons)
        for (int b = shape.first; b < shape.first + shape.inputs; ++b) holdPressed(mystery, b);
    co_await WaitSeconds{kResetShown};
    if (shape.kind == MysteryKind::Buttons)
        for (int b = shape.first; b < shape.first + shape.inputs; ++b) releasePressed(mystery, b);
    panelManager->PanelMove_expand_2(kFailureMessage);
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
