#pragma once

#include "platform/math.hpp"

namespace terminus {

class AdvertOverlay;
class Game;
class SceneObject;

// One finger or the mouse, as both front ends turn it into the game's input: a press that has not moved
// when it is let go taps; a press on a slider moves it to the pointer and keeps moving it; every press,
// drag and release also reaches the game for the memo pad. While a full-screen advert covers the game a
// press goes to the advert alone.
class PointerInput {
public:
    // Farther than this (pixels of the game's screen) from where it went down, a press is a drag.
    static constexpr float kTapSlop = 24;

    PointerInput(Game& game, AdvertOverlay& overlay) : game_(game), overlay_(overlay) {}

    void press(Vec2 p);
    void drag(Vec2 p);
    void release(Vec2 p);
    // The gesture ends without a tap (the system took the pointer away).
    void cancel();
    // It stops being a tap whatever it does now (a second finger came down).
    void notATap() { moved_ = true; }

private:
    void slideTo(Vec2 p);

    Game& game_;
    AdvertOverlay& overlay_;
    bool down_ = false, moved_ = false;
    Vec2 pressAt_{};
    SceneObject* slider_ = nullptr;
};

} // namespace terminus
