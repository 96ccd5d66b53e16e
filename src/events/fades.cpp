#include "navigation/panel_manager.hpp"

namespace terminus {
namespace {

// A passage: quick to black, quicker back.
constexpr float kFadeIn = 0.4f, kFadeOut = 0.2f;
// The two-stage passage keeps its intermediate view on screen this long before the fade.
constexpr float kTransitPause = 0.6f;
// Leaving the title is slower, with a moment of black between.
constexpr float kTitleFadeIn = 1.0f, kTitleHold = 0.5f, kTitleFadeOut = 2.0f;

Task fadeTo(Tweens& tweens, SceneObject& panel, float alpha, float seconds) {
    co_await WaitTween{tweens.fadeAlpha(panel, alpha, seconds)};
}

// The panel has just faded back to clear: give the player the screen and the arrows of the view.
void endTransition(PanelManager& pm, SceneObject& black) {
    black.setActive(false);
    pm.AllUI_true();
    pm.SetArrows();
}

} // namespace

// The view moves only if it is still (b): a second fade started for the same passage must not carry
// the player on a second time.
Task PanelManager::DarkMove1(float b_x, float b_y, float a_x, float a_y) {
    SceneObject& black = *BlackPanel_zero;
    AllUI_false();
    black.setActive(true);
    co_await fadeTo(engine_.tweens(), black, 1, kFadeIn);
    if (cameraXpos == b_x && cameraYpos == b_y) SetView(a_x, a_y);
    co_await fadeTo(engine_.tweens(), black, 0, kFadeOut);
    endTransition(*this, black);
}

// The caller has already shown the intermediate view (b); it stays visible, without the chrome, for the
// pause before the fade.
Task PanelManager::DarkMove2(float b_x, float b_y, float a_x, float a_y) {
    SceneObject& black = *BlackPanel_zero;
    AllUI_false();
    co_await WaitSeconds{kTransitPause};
    black.setActive(true);
    co_await fadeTo(engine_.tweens(), black, 1, kFadeIn);
    if (cameraXpos == b_x && cameraYpos == b_y) SetView(a_x, a_y);
    co_await fadeTo(engine_.tweens(), black, 0, kFadeOut);
    endTransition(*this, black);
}

Task PanelManager::DarkMove3(float a_x, float a_y) {
    SceneObject& black = *BlackPanel_zero;
    AllUI_false();
    black.setActive(true);
    co_await fadeTo(engine_.tweens(), black, 1, kFadeIn);
    SetView(a_x, a_y);
    co_await fadeTo(engine_.tweens(), black, 0, kFadeOut);
    endTransition(*this, black);
}

Task PanelManager::DarkMove4(float a_x, float a_y) {
    SceneObject& black = *BlackPanel_zero;
    AllUI_false();
    black.setActive(true);
    co_await fadeTo(engine_.tweens(), black, 1, kTitleFadeIn);
    co_await WaitSeconds{kTitleHold};
    SetView(a_x, a_y);
    // A continued game may come back to a view whose lights run: they are running as the picture clears.
    StartViewAnimation();
    co_await fadeTo(engine_.tweens(), black, 0, kTitleFadeOut);
    endTransition(*this, black);
}

} // namespace terminus
