#include "audio/sound_manager.hpp"
#include "navigation/panel_manager.hpp"
#include "state/game_data_manager.hpp"

#include <string>
#include <utility>
#include <vector>

namespace terminus {
namespace {

// The screen goes dark between two places of a ride; quicker before the train switch swaps the trains.
constexpr float kDarken = 1.0f, kQuickDarken = 0.5f;
// A fade this short lands in the next frame: it resets an image (or the black panel) without being seen.
constexpr float kInstant = 0.001f;
// A departure board turns over, and a train pulls in or out, this slowly.
constexpr float kBoardTurns = 5.0f, kTrainRuns = 5.0f;
// The second train of the lever's ride, and the coupling, go quicker.
constexpr float kShunt = 3.0f;
// A train comes into or leaves the platform in view.
constexpr float kPlatformSwap = 2.0f;
// The player's eye stays a moment on each thing that has just changed.
constexpr float kLinger = 0.5f;
// Before the screen darkens the player sees what the item did.
constexpr float kItemShown = 1.0f;

// The views the rides pass through.
constexpr float kBoardAX = -5600, kBoardAY = -5100;
constexpr float kPlatformAX = -1700, kPlatformAY = -1700;
constexpr float kLeverBoardX = -9500, kLeverBoardY = -5100;
constexpr float kTrainAX = -1700, kTrainAY = -5100;
constexpr float kCouplingX = -10800, kCouplingY = -5100;
constexpr float kLockersPlatformX = -1700, kLockersPlatformY = -3400;
constexpr float kBoardDX = -25100, kBoardDY = -5100;
constexpr float kTrainDX = -26400, kTrainDY = -5100;
constexpr float kDoorDX = -12100, kDoorDY = -1700;
constexpr float kBoardEX = -14700, kBoardEY = -15300;
constexpr float kRedGreenPlatformX = -3000, kRedGreenPlatformY = -11900;
constexpr float kTrainGX = -19900, kTrainGY = -15300;
constexpr float kDoorGX = -9500, kDoorGY = -11900;
constexpr float kToyTrackX = -22500, kToyTrackY = -15300;
constexpr float kToyStationX = -21200, kToyStationY = -15300;
constexpr float kGateX = -3000, kGateY = -22100;

// The alarm of the sealed train flashes red three times.
constexpr Color kAlarmLit{1, 0, 0, 0.6f}, kAlarmDark{1, 0, 0, 0};
constexpr int kAlarmFlashes = 3;
constexpr float kAlarmHalfFlash = 0.5f;
// Zoom case 96: the message that the doors have locked.
constexpr int kSealedMessage = 96;

void setAlpha(SceneObject& o, float alpha) {
    Color c = o.color();
    c.a = alpha;
    o.setColor(c);
}

// The steps the scene sequences are written in. Each fade starts when its step asks for it, so a sound
// played just before it starts with it.
struct Stage {
    PanelManager& pm;
    Tweens& tweens;

    // The black panel shields the world from taps from the first step on. It starts clear whatever it
    // was left at (closing the train switch leaves it opaque): the first steps are there to be seen.
    void cover() {
        pm.AllUI_false();
        setAlpha(*pm.BlackPanel_zero, 0);
        pm.BlackPanel_zero->setActive(true);
    }
    WaitTween darken(float seconds) { return {tweens.fadeAlpha(*pm.BlackPanel_zero, 1, seconds)}; }
    // A cut while the screen is dark (or, for the props, in view).
    void go(float x, float y) { pm.SetView(x, y); }
    // Back to a clear panel at once; it keeps blocking taps until uncover.
    WaitTween unveil() { return {tweens.fadeAlpha(*pm.BlackPanel_zero, 0, kInstant)}; }
    // The old state fades off the new one that lies under it.
    WaitTween fadeOut(SceneObject* old, float seconds) { return fadeTo(0, seconds, old); }
    WaitTween fadeIn(SceneObject* o, float seconds) { return fadeTo(1, seconds, o); }
    // Opaque again for the next time the image is shown.
    WaitTween restore(SceneObject* o) { return fadeIn(o, kInstant); }
    // One thing seen from several views changes in all of them in the same step, so that a cut to
    // another view never shows it a stage behind. The fades start in one frame and last as long, so
    // waiting for the last waits for all.
    // A state that fades out takes its words with it at once: two labels in one place, the old fading
    // over the new, would be read as one jumble. Restoring the image gives them back.
    template <class... Objects> WaitTween fadeTo(float alpha, float seconds, Objects*... os) {
        TweenId last{};
        (wordsFor(os, alpha, seconds), ...);
        ((last = tweens.fadeAlpha(*os, alpha, seconds)), ...);
        return {last};
    }
    template <class... Objects> WaitTween restoreAll(Objects*... os) { return fadeTo(1, kInstant, os...); }
    std::vector<std::pair<SceneObject*, std::string>> hiddenWords{};
    void wordsFor(SceneObject* o, float alpha, float seconds) {
        if (alpha == 0)
            hideWords(o);
        else if (seconds == kInstant)
            showWords(o);
    }
    void hideWords(SceneObject* o) {
        if (!o->text() || o->text()->empty()) return; // none, or hidden already
        hiddenWords.emplace_back(o, *o->text());
        o->setText("");
    }
    void showWords(SceneObject* o) {
        for (auto it = hiddenWords.begin(); it != hiddenWords.end(); ++it)
            if (it->first == o) {
                o->setText(std::move(it->second));
                hiddenWords.erase(it);
                return;
            }
    }
    void uncover() {
        pm.AllUI_true();
        pm.BlackPanel_zero->setActive(false);
    }
    // What stays on screen is what the save says.
    void rebuild() {
        pm.All_PanelChange();
        pm.SetArrows();
    }
};

} // namespace

// The heart sign is lit: board A turns from 18:00 to 18:05 and train A makes its first move.
Task PanelManager::TrainA_Move1() {
    Stage s{*this, engine_.tweens()};
    R1_15_2_heatON->setActive(true);
    s.cover();
    co_await WaitSeconds{kItemShown};
    co_await s.darken(kDarken);
    s.go(kBoardAX, kBoardAY);
    co_await s.unveil();
    R1_16_1_1800->setActive(true);
    R1_16_2_1805->setActive(true);
    soundManager->Play_SE_034();
    co_await s.fadeOut(R1_16_1_1800, kBoardTurns);
    co_await WaitSeconds{kLinger};
    s.go(kPlatformAX, kPlatformAY);
    R1_1_2_b_trainA->setActive(true);
    R1_2_4_b_trainA->setActive(true);
    R1_45_2_b_trainA->setActive(true);
    soundManager->Play_SE_035();
    co_await s.fadeTo(0, kTrainRuns, R1_1_1_a_trainA, R1_2_3_a_trainA, R1_45_1_a_trainA);
    co_await WaitSeconds{kLinger};
    s.uncover();
    co_await s.restore(R1_16_1_1800);
    co_await s.restoreAll(R1_1_1_a_trainA, R1_2_3_a_trainA, R1_45_1_a_trainA);
    s.rebuild();
}

// The lever: the board turns to 18:10, train A uncouples and both halves pull away.
Task PanelManager::TrainA_Move2() {
    Stage s{*this, engine_.tweens()};
    s.cover();
    R1_40_1_leverOFF->setActive(false);
    R1_40_2_leverON->setActive(true);
    R1_40_3_leverON->setActive(false);
    co_await WaitSeconds{0.7f};
    R1_40_1_leverOFF->setActive(false);
    R1_40_2_leverON->setActive(false);
    R1_40_3_leverON->setActive(true);
    soundManager->Play_SE_019();
    co_await WaitSeconds{kItemShown};
    co_await s.darken(kDarken);
    s.go(kLeverBoardX, kLeverBoardY);
    co_await s.unveil();
    R1_41_1_1805->setActive(true);
    R1_41_2_1810->setActive(true);
    soundManager->Play_SE_034();
    co_await s.fadeOut(R1_41_1_1805, kBoardTurns);
    co_await WaitSeconds{kLinger};
    co_await s.darken(kDarken);
    s.go(kTrainAX, kTrainAY);
    co_await s.unveil();
    R1_13_1_ab_trainA->setActive(true);
    R1_13_2_c1_trainA->setActive(true);
    R1_13_3_c2_trainA->setActive(true);
    soundManager->Play_SE_037();
    co_await s.fadeOut(R1_13_1_ab_trainA, kShunt);
    co_await WaitSeconds{kLinger};
    s.go(kCouplingX, kCouplingY);
    co_await s.fadeOut(R1_42_1_b_renketu, kShunt);
    soundManager->Play_SE_004();
    co_await WaitSeconds{0.7f};
    // Train A leaves every view at once; the platforms it stood at are then shown empty, each with the
    // sound of its going.
    s.go(kTrainAX, kTrainAY);
    R1_1_2_b_trainA->setActive(true);
    R1_1_3_c_trainA->setActive(true);
    R1_2_4_b_trainA->setActive(true);
    R1_2_5_c_trainA->setActive(true);
    R1_45_2_b_trainA->setActive(true);
    R1_45_3_c_trainA->setActive(true);
    soundManager->Play_SE_038();
    co_await s.fadeTo(0, kShunt, R1_13_2_c1_trainA, R1_1_2_b_trainA, R1_2_4_b_trainA, R1_45_2_b_trainA);
    s.go(kPlatformAX, kPlatformAY);
    soundManager->Play_SE_038();
    co_await WaitSeconds{kShunt};
    s.go(kLockersPlatformX, kLockersPlatformY);
    soundManager->Play_SE_037();
    co_await WaitSeconds{kShunt};
    s.uncover();
    s.rebuild();
    // None of the seven faded images may stay transparent, or a new game in the same run would show its
    // trains invisible. The rebuild has decided which train pictures show, so those only get their alpha
    // back; the old board and the coupling belong to no rebuild rule, so they go off first and the views
    // look as the ride left them.
    R1_41_1_1805->setActive(false);
    R1_42_1_b_renketu->setActive(false);
    for (SceneObject* o : {R1_41_1_1805, R1_13_1_ab_trainA, R1_42_1_b_renketu, R1_13_2_c1_trainA,
                           R1_1_2_b_trainA, R1_2_4_b_trainA, R1_45_2_b_trainA}) {
        setAlpha(*o, 1);
        s.showWords(o);
    }
}

// The clover sign is lit: board D turns over from 18:10, train D leaves, and the door it blocked opens.
Task PanelManager::TrainD_Move1() {
    Stage s{*this, engine_.tweens()};
    R1_15_3_cloverON->setActive(true);
    s.cover();
    co_await WaitSeconds{kItemShown};
    co_await s.darken(kDarken);
    s.go(kBoardDX, kBoardDY);
    co_await s.unveil();
    R1_65_1_t1810->setActive(true);
    soundManager->Play_SE_034();
    co_await s.fadeOut(R1_65_1_t1810, kBoardTurns);
    co_await WaitSeconds{kLinger};
    s.go(kTrainDX, kTrainDY);
    R1_66_1_trainD_OFF->setActive(true);
    soundManager->Play_SE_038();
    co_await s.fadeOut(R1_66_1_trainD_OFF, kTrainRuns);
    co_await WaitSeconds{0.2f};
    s.go(kDoorDX, kDoorDY);
    co_await WaitSeconds{kLinger};
    soundManager->Play_SE_041();
    R1_51_1_dClose->setActive(false);
    s.uncover();
    co_await s.restore(R1_65_1_t1810);
    co_await s.restore(R1_66_1_trainD_OFF);
    co_await WaitSeconds{1};
    s.rebuild();
}

// The step is set down: board E turns over from 18:20 and the red train pulls in. It is the one sequence
// that writes the save itself, as it starts: the step is used up in the same event, and a kill during
// the 13 s ride must not leave the step gone with no train at the platform, which nothing could undo.
Task PanelManager::TrainE_Move1() {
    gameDataManager->data->isRedTrain = true;
    gameDataManager->Save();
    Stage s{*this, engine_.tweens()};
    R1_95_2_daiON->setActive(true);
    s.cover();
    co_await WaitSeconds{kItemShown};
    co_await s.darken(kDarken);
    s.go(kBoardEX, kBoardEY);
    co_await s.unveil();
    R1_96_1_t1820->setActive(true);
    soundManager->Play_SE_034();
    co_await s.fadeOut(R1_96_1_t1820, kBoardTurns);
    co_await WaitSeconds{kLinger};
    s.go(kRedGreenPlatformX, kRedGreenPlatformY);
    R1_68_1_trainEOFF->setActive(true);
    R1_68_2_trainEON->setActive(true);
    R1_67_1_trainOFF->setActive(true);
    R1_67_2_trainEON->setActive(true);
    R1_133_1_trainOFF->setActive(true);
    R1_133_2_trainEON->setActive(true);
    R1_51_4_trainEON->setActive(true);
    soundManager->Play_SE_035();
    co_await s.fadeTo(0, kTrainRuns, R1_68_1_trainEOFF, R1_67_1_trainOFF, R1_133_1_trainOFF);
    co_await WaitSeconds{kLinger};
    s.uncover();
    co_await s.restore(R1_96_1_t1820);
    co_await s.restoreAll(R1_68_1_trainEOFF, R1_67_1_trainOFF, R1_133_1_trainOFF);
    s.rebuild();
}

namespace {

// The train at the red/green platform leaves and the other comes in: the empty track fades in over the
// old train, the trains are swapped under it, and it fades off the new one.
// The platform's other views follow it step for step.
Task swapAtPlatform(PanelManager& pm, Stage& s, bool redComesIn, void (SoundManager::*arrival)()) {
    SceneObject* empties[] = {pm.R1_68_1_trainEOFF, pm.R1_67_1_trainOFF, pm.R1_133_1_trainOFF};
    for (SceneObject* o : empties) o->setActive(true);
    co_await s.fadeTo(0, kInstant, empties[0], empties[1], empties[2]);
    pm.soundManager->Play_SE_037();
    co_await s.fadeTo(1, kPlatformSwap, empties[0], empties[1], empties[2]);
    SceneObject* reds[] = {pm.R1_68_2_trainEON, pm.R1_67_2_trainEON, pm.R1_133_2_trainEON,
                           pm.R1_51_4_trainEON};
    SceneObject* greens[] = {pm.R1_68_3_trainFON, pm.R1_67_3_trainFON, pm.R1_133_3_trainFON,
                             pm.R1_51_5_trainFON};
    for (SceneObject* red : reds) red->setActive(redComesIn);
    for (SceneObject* green : greens) green->setActive(!redComesIn);
    (pm.soundManager->*arrival)();
    co_await s.fadeTo(0, kPlatformSwap, empties[0], empties[1], empties[2]);
}

// The train switch has already swapped the flags and saved; this shows it happen.
Task switchTrains(PanelManager& pm, Tweens& tweens, bool redComesIn) {
    Stage s{pm, tweens};
    s.cover();
    co_await s.darken(kQuickDarken);
    s.go(kRedGreenPlatformX, kRedGreenPlatformY);
    co_await s.unveil();
    co_await WaitSeconds{0.3f};
    co_await swapAtPlatform(pm, s, redComesIn, &SoundManager::Play_SE_037);
    co_await WaitSeconds{kLinger};
    s.uncover();
    co_await s.restoreAll(pm.R1_68_1_trainEOFF, pm.R1_67_1_trainOFF, pm.R1_133_1_trainOFF);
    s.rebuild();
}

} // namespace

Task PanelManager::TrainEtoF_Move1() {
    return switchTrains(*this, engine_.tweens(), false);
}

Task PanelManager::TrainFtoE_Move1() {
    return switchTrains(*this, engine_.tweens(), true);
}

// Boarding the green train the first time: the doors lock behind the player and the alarm flashes.
Task PanelManager::TrainF_Sealed() {
    Stage s{*this, engine_.tweens()};
    // The starter's passage onto the train ends within this pause.
    co_await WaitSeconds{0.7f};
    s.cover();
    co_await WaitSeconds{2};
    R1_111_1_Red_Obj->setActive(true);
    soundManager->Play_SE_044();
    for (int i = 0; i < kAlarmFlashes; ++i) {
        co_await WaitTween{engine_.tweens().colorTo(*R1_111_1_Red, kAlarmLit, kAlarmHalfFlash)};
        co_await WaitTween{engine_.tweens().colorTo(*R1_111_1_Red, kAlarmDark, kAlarmHalfFlash)};
    }
    R1_111_1_Red_Obj->setActive(false);
    co_await WaitSeconds{0.7f};
    s.uncover();
    // The message takes over the screen; the save needs no rebuild here.
    PanelMove_expand_2(kSealedMessage);
}

namespace {

// Item 020 is in place: the red train leaves from beside the player, and the door it blocked opens.
Task rideToTheDoor(PanelManager& pm, Stage& s) {
    co_await s.unveil();
    pm.R1_144_1_trainOFF->setActive(true);
    pm.soundManager->Play_SE_035();
    co_await s.fadeOut(pm.R1_144_1_trainOFF, kTrainRuns);
    co_await WaitSeconds{0.2f};
    s.go(kDoorGX, kDoorGY);
    co_await WaitSeconds{kLinger};
    pm.soundManager->Play_SE_041();
    pm.R1_100_1_dClose->setActive(false);
    s.uncover();
}

void placeItem020(PanelManager& pm, Stage& s) {
    pm.R1_143_1_staOFF->setActive(false);
    pm.R1_143_2_staON->setActive(true);
    s.cover();
}

} // namespace

Task PanelManager::TrainG1_Move1() {
    Stage s{*this, engine_.tweens()};
    placeItem020(*this, s);
    co_await WaitSeconds{kItemShown};
    co_await s.darken(kDarken);
    s.go(kTrainGX, kTrainGY);
    co_await rideToTheDoor(*this, s);
    co_await s.restore(R1_144_1_trainOFF);
    co_await WaitSeconds{1};
    s.rebuild();
}

// With the green train at the platform, the red one has to come in first.
Task PanelManager::TrainG2_Move1() {
    Stage s{*this, engine_.tweens()};
    placeItem020(*this, s);
    co_await WaitSeconds{kItemShown};
    co_await s.darken(kDarken);
    s.go(kRedGreenPlatformX, kRedGreenPlatformY);
    co_await s.unveil();
    co_await WaitSeconds{0.3f};
    co_await swapAtPlatform(*this, s, true, &SoundManager::Play_SE_038);
    co_await WaitSeconds{kLinger};
    s.go(kTrainGX, kTrainGY);
    co_await rideToTheDoor(*this, s);
    co_await s.restoreAll(R1_68_1_trainEOFF, R1_67_1_trainOFF, R1_133_1_trainOFF);
    co_await s.restore(R1_144_1_trainOFF);
    co_await WaitSeconds{1};
    s.rebuild();
}

// The toy train runs in view, the screen never darkens: start, half way, end.
Task PanelManager::ToyTrain() {
    Stage s{*this, engine_.tweens()};
    s.go(kToyTrackX, kToyTrackY);
    s.cover();
    co_await WaitSeconds{kItemShown};
    soundManager->Play_SE_048();
    co_await s.fadeOut(R1_158_1, 2);
    co_await WaitSeconds{1};
    co_await s.fadeOut(R1_158_2, 2);
    co_await WaitSeconds{kLinger};
    All_PanelChange();
    s.go(kToyStationX, kToyStationY);
    co_await s.restore(R1_158_1);
    co_await s.restore(R1_158_2);
    BlackPanel_zero->setActive(false);
    AllUI_true();
    SetArrows();
}

// The banknote goes into the charger.
Task PanelManager::Yukichi() {
    Stage s{*this, engine_.tweens()};
    s.cover();
    co_await WaitSeconds{kLinger};
    R1_161_2_billON->setActive(true);
    co_await WaitSeconds{1};
    R1_161_2_billON->setActive(false);
    soundManager->Play_SE_049();
    co_await WaitSeconds{1};
    soundManager->Play_SE_016();
    BlackPanel_zero->setActive(false);
    All_PanelChange();
    AllUI_true();
    SetArrows();
}

// The charged card at the gate: the reader beeps, and the gate lets the player through.
Task PanelManager::ChargedIC() {
    Stage s{*this, engine_.tweens()};
    s.cover();
    co_await WaitSeconds{kLinger};
    soundManager->Play_SE_050();
    R1_156_1_icOFF->setActive(false);
    R1_156_2_icON->setActive(true);
    co_await WaitSeconds{1};
    R1_156_1_icOFF->setActive(true);
    R1_156_2_icON->setActive(false);
    co_await WaitSeconds{1};
    s.go(kGateX, kGateY);
    soundManager->Play_SE_028();
    BlackPanel_zero->setActive(false);
    All_PanelChange();
    AllUI_true();
    SetArrows();
}

void PanelManager::Juice_Lunch() {
    AllArrows_false();
    engine_.sequencer().start("Juice_Lunch_Cor");
}

Task PanelManager::Juice_Lunch_Cor() {
    co_await WaitSeconds{1};
    soundManager->Play_SE_010();
    All_PanelChange();
    SetArrows();
}

void PanelManager::registerTrainSequences() {
    struct Named {
        const char* name;
        Task (PanelManager::*sequence)();
    };
    static constexpr Named kSequences[] = {
        {"TrainA_Move1", &PanelManager::TrainA_Move1},
        {"TrainA_Move2", &PanelManager::TrainA_Move2},
        {"TrainD_Move1", &PanelManager::TrainD_Move1},
        {"TrainE_Move1", &PanelManager::TrainE_Move1},
        {"TrainEtoF_Move1", &PanelManager::TrainEtoF_Move1},
        {"TrainFtoE_Move1", &PanelManager::TrainFtoE_Move1},
        {"TrainF_Sealed", &PanelManager::TrainF_Sealed},
        {"TrainG1_Move1", &PanelManager::TrainG1_Move1},
        {"TrainG2_Move1", &PanelManager::TrainG2_Move1},
        {"ToyTrain", &PanelManager::ToyTrain},
        {"Yukichi", &PanelManager::Yukichi},
        {"ChargedIC", &PanelManager::ChargedIC},
        {"Juice_Lunch_Cor", &PanelManager::Juice_Lunch_Cor},
    };
    auto& routines = engine_.routines();
    for (const Named& n : kSequences)
        routines.addSequence(n.name, [this, f = n.sequence] { return (this->*f)(); });
    // The item uses reach it by its method name, bindings and the driver as an operation.
    routines.addCall("Juice_Lunch", [this] { Juice_Lunch(); });
    engine_.operations().add("PanelManager.Juice_Lunch", [this] { Juice_Lunch(); });
}

} // namespace terminus
