/*
 * Turns one pointer's press, drag and release into calls on the game. A press opens the gesture
 * and picks its slider, if any; drag and release do nothing until then, and release or cancel ends
 * it.
 */
#include "game/pointer.hpp"

#include <algorithm>

#include "game/game.hpp"
#include "platform/draw_list.hpp"

namespace terminus {

void PointerInput::press(Vec2 p) {
    if (overlay_.coversGame()) {
        // Returning before down_ is set keeps the drags and release after this press from starting
        // anything in the game.
        overlay_.tap(p, game_.engine().screen().screen(), game_.engine().clock().time);
        return;
    }
    down_ = true;
    moved_ = false;
    pressAt_ = p;
    SceneObject* hit = game_.engine().scene().hitTest(p, game_.engine().screen());
    slider_ = hit && hit->slider() ? hit : nullptr;
    game_.press(p);
    if (slider_) slideTo(p);
}

void PointerInput::drag(Vec2 p) {
    if (!down_) return;
    if (distance2d(p.x, p.y, pressAt_.x, pressAt_.y) > kTapSlop) moved_ = true;
    game_.drag(p);
    if (slider_) slideTo(p);
}

void PointerInput::release(Vec2 p) {
    if (!down_) return;
    down_ = false;
    game_.release(p);
    // A slider has already moved; a drag drew or scrolled. Only a still press taps.
    if (!moved_ && !slider_) game_.tap(p);
    slider_ = nullptr;
}

void PointerInput::cancel() {
    down_ = false;
    slider_ = nullptr;
}

void PointerInput::slideTo(Vec2 p) {
    const ScreenMapping& m = game_.engine().screen();
    Vec2 c = Scene::screenCentre(*slider_, m), s = Scene::screenSize(*slider_, m);
    const SliderState& st = *slider_->slider();
    // A slider from x 200 to 400 pressed at 250 gives 0.25; zero width gives 0, avoiding a
    // division by zero.
    float u = s.x > 0 ? std::clamp((p.x - (c.x - s.x / 2)) / s.x, 0.0f, 1.0f) : 0;
    game_.slide(slider_, st.min + (st.max - st.min) * u);
}

} // namespace terminus
