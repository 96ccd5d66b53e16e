#include <array>
#include <string>

#include "audio/sound_manager.hpp"
#include "navigation/panel_manager.hpp"
#include "navigation/play_record.hpp"
#include "navigation/zoom_tables.hpp"
#include "state/game_data_manager.hpp"

namespace terminus {
namespace {

using Object = SceneObject* PanelManager::*;

// The way out, whose picture the four covers hide, and the title the game returns to.
constexpr zoom_tables::View kEnding = zoom_tables::kWayOut.view;
constexpr zoom_tables::View kTitle = zoom_tables::kTitleView;

// Slow to black on leaving the station, and again after the ending picture.
constexpr float kToBlack = 5.0f;
constexpr float kBlackHold = 0.5f;
// Short enough to be a cut, but still a fade that is waited for, as everything the ending changes is.
constexpr float kCut = 0.001f;
constexpr float kPictureShown = 3.0f;

// The ending picture is uncovered a quarter at a time, each after the same short pause; the ending
// sound starts with the first quarter.
constexpr float kUncoverPause = 0.5f;
struct Uncover {
    Object cover;
    float seconds;
    bool withSound;
};
constexpr std::array<Uncover, 4> kUncover = {{
    {&PanelManager::R1_162_clear1, 1.0f, true},
    {&PanelManager::R1_162_clear2, 2.0f, false},
    {&PanelManager::R1_162_clear3, 2.0f, false},
    {&PanelManager::R1_162_clear4, 2.0f, false},
}};

// Every ending asks for the interstitial. The draw belongs to the item controller and is reached by its
// operation name: until the adverts have registered it, the ending says so in the log and goes on.
constexpr int kInterstitialChance = 100;

void askForInterstitial(Engine& engine) {
    if (auto error = engine.operations().call("ItemController.Percent_Interstitial", kInterstitialChance))
        engine.log().error("The ending cannot ask for the interstitial: " + *error + ".");
}

Task fadeTo(Tweens& tweens, SceneObject& image, float alpha, float seconds) {
    co_await WaitTween{tweens.fadeAlpha(image, alpha, seconds)};
}

} // namespace

// Nothing is saved: the record already holds the finished game. The chrome stays hidden and no arrow is
// set, because the title view has its own buttons.
Task PanelManager::GameClear() {
    Tweens& tweens = engine_.tweens();
    SceneObject& black = *BlackPanel_zero;

    AllUI_false();
    black.setActive(true);
    co_await fadeTo(tweens, black, 1, kToBlack);
    co_await WaitSeconds{kBlackHold};
    SetView(kEnding.x, kEnding.y);
    co_await fadeTo(tweens, black, 0, kCut);

    for (const Uncover& u : kUncover) {
        co_await WaitSeconds{kUncoverPause};
        if (u.withSound) soundManager->Play_SE_051();
        co_await fadeTo(tweens, *(this->*u.cover), 0, u.seconds);
    }
    co_await WaitSeconds{kPictureShown};

    co_await fadeTo(tweens, black, 1, kToBlack);
    co_await WaitSeconds{kBlackHold};
    co_await fadeTo(tweens, black, 0, kCut);
    SetView(kTitle.x, kTitle.y);
    // The covers go back on, so that the next ending plays the same way.
    for (const Uncover& u : kUncover) co_await fadeTo(tweens, *(this->*u.cover), 1, kCut);
    black.setActive(false);
    askForInterstitial(engine_);
    Title_Animation_Start();
    if (playRecord) playRecord->Escaped(*gameDataManager->data);
}

} // namespace terminus
