#include <algorithm>

#include "navigation/panel_manager.hpp"

namespace terminus {
namespace {

constexpr const char* kTitleAnimation = "Title_Animation";

// The title's buttons lie on the title view's picture, so the animation ends there: whatever started it
// and whatever the player does next, the title is (0, 0). Title_Slider_Fadein parks the world on the
// backdrop, from which the title slides back in.
constexpr float kTitleX = 0, kTitleY = 0;
constexpr float kBackdropX = -1700, kBackdropY = 2200;

// The title alone, the backdrop, then the slide: the buttons are up 0.9 seconds after the start, and a
// tap brings them up at once. A player opening the game wants to play, not to watch it open.
constexpr float kTitleShown = 0.2f;
constexpr float kBackdropShown = 0.1f;
constexpr float kSlide = 0.6f;

} // namespace

// Each step first makes sure the player is still where the last one left them: a tap on a title button
// before the slide, or a script walking off, ends the animation instead of pulling the player back.
Task PanelManager::Title_Animation() {
    auto stillOn = [this](float x, float y) {
        return cameraXpos == x && cameraYpos == y && !BlackPanel_zero->activeSelf();
    };
    co_await WaitSeconds{kTitleShown};
    if (!stillOn(kTitleX, kTitleY)) co_return;
    Title_Slider_Fadein();
    Title_skip->setActive(true);
    co_await WaitSeconds{kBackdropShown};

    // The world glides from the backdrop to the title, easing out; the view is the backdrop until it lands.
    const double start = engine_.clock().time;
    for (;;) {
        if (!stillOn(kBackdropX, kBackdropY)) {
            Title_skip->setActive(false);
            co_return;
        }
        const float t = std::min(1.0f, float(engine_.clock().time - start) / kSlide);
        const float eased = 1 - (1 - t) * (1 - t);
        worldRoot->setLocalPosition(
            {kBackdropX + (kTitleX - kBackdropX) * eased, kBackdropY + (kTitleY - kBackdropY) * eased, 0});
        if (t >= 1) break;
        co_await WaitFrame{};
    }
    Title_Skip();
}

// The end of the slide, or a tap that will not wait for it: the title with its buttons. Once the player
// has gone from the backdrop (a script's goto), the catcher only goes.
void PanelManager::Title_Skip() {
    Title_skip->setActive(false);
    if (cameraXpos != kBackdropX || cameraYpos != kBackdropY) return;
    SetView(kTitleX, kTitleY);
    Title_UI_true();
}

// Registered by its first start, so that each of the three places that show the title needs one line.
void PanelManager::Title_Animation_Start() {
    NamedRoutines& routines = engine_.routines();
    if (!routines.sequence(kTitleAnimation))
        routines.addSequence(kTitleAnimation, [this] { return Title_Animation(); });
    engine_.sequencer().start(kTitleAnimation);
}

} // namespace terminus
