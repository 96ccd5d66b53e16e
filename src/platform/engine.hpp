#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/clock.hpp"
#include "platform/registry.hpp"
#include "platform/scene.hpp"
#include "platform/sequencer.hpp"
#include "platform/services.hpp"
#include "platform/tween.hpp"

namespace terminus {

// The engine as the controllers see it: the scene, time, sequences, tweens, names, and the last tap.
//
// One frame, always in this order:
//   1. the clock advances by the frame's duration;
//   2. the advert SDK delivers its due answers, then the controllers' per-frame callbacks run (in the
//      order they were added);
//   3. tweens advance (a tween that ends lands on its target);
//   4. sequences whose wait is over resume (in their start order);
//   5. delayed calls that are due run.
class Engine {
public:
    Engine(Services& services);

    Services& services() { return services_; }
    LogSink& log() { return *services_.log; }
    Scene& scene() { return scene_; }
    const Clock& clock() const { return clock_; }
    Tweens& tweens() { return tweens_; }
    const Tweens& tweens() const { return tweens_; }
    Sequencer& sequencer() { return sequencer_; }
    const Sequencer& sequencer() const { return sequencer_; }
    NamedRoutines& routines() { return routines_; }
    Operations& operations() { return operations_; }
    // The screen and where the canvas lies on it: between the banners showing now (platform/layout.hpp),
    // laid out again whenever the screen or a banner changes.
    const ScreenMapping& screen() const { return screen_; }
    void setScreen(ScreenSize size);
    void relayout();

    void onFrame(std::function<void()> callback) { frameCallbacks_.push_back(std::move(callback)); }
    void step(float dt);

    // The position of the tap being handled; handlers that hit-test read it.
    Vec2 tapPosition() const { return tapPosition_; }
    void setTapPosition(Vec2 p) { tapPosition_ = p; }
    SceneObject* hitTestTap() const { return scene_.hitTest(tapPosition_, screen_); }

    // A finger's press, moves and release, for controllers that follow a gesture (the memo pad).
    enum class Pointer { Press, Drag, Release };
    struct PointerEvent {
        Pointer kind;
        Vec2 position;    // screen pixels, origin top-left
        double pressTime; // clock time of the press that began this gesture
    };
    void onPointer(std::function<void(const PointerEvent&)> listener) {
        pointerListeners_.push_back(std::move(listener));
    }
    void raisePointer(const PointerEvent& e) {
        for (auto& l : pointerListeners_) l(e);
    }

    // A slider moved by the player; controllers listen per slider object.
    void onSliderChanged(SceneObject* slider, std::function<void(float)> listener) {
        sliderListeners_.push_back({slider, std::move(listener)});
    }
    void raiseSliderChanged(SceneObject* slider) {
        if (!slider || !slider->slider()) return;
        for (auto& [o, l] : sliderListeners_)
            if (o == slider) l(slider->slider()->value);
    }

private:
    Services& services_;
    Scene scene_;
    Clock clock_;
    Tweens tweens_;
    NamedRoutines routines_;
    Operations operations_;
    Sequencer sequencer_;
    ScreenSize screenSize_;
    ScreenMapping screen_;
    std::vector<std::function<void()>> frameCallbacks_;
    Vec2 tapPosition_{};
    std::vector<std::function<void(const PointerEvent&)>> pointerListeners_;
    std::vector<std::pair<SceneObject*, std::function<void(float)>>> sliderListeners_;
};

} // namespace terminus
