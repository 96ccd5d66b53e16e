#pragma once

#include <functional>
#include <string>

#include "platform/engine.hpp"
#include "platform/wiring.hpp"

namespace terminus {

// The small video screen in the concourse close-up (-8200, -1700): play, pause and reset buttons, a
// seek bar that follows the playback and can be dragged, and a minutes:seconds label. It touches no game
// state and saves nothing.
class VideoManager {
public:
    // Length of the concourse clip, until a front end plays a real file.
    static constexpr double kClipSeconds = 90;

    explicit VideoManager(Engine& engine) : engine_(engine) {}

    VideoPlayer* videoPlayer = nullptr;
    SceneObject* playButton = nullptr;
    SceneObject* pauseButton = nullptr;
    SceneObject* resetButton = nullptr;
    SceneObject* slider = nullptr; // range 0 to 1: the playback position as a fraction of the length
    SceneObject* Timer_text = nullptr;

    // The three buttons' click events, which the scene binds; the handlers are attached by Start().
    void registerOperations(Operations& ops);
    void wire(Wiring& w);
    void Start();
    // Every frame: the seek bar and the label follow the playback.
    void Update();

    // "MM:SS" for a time in seconds, minutes unbounded: 65 s is "01:05", 125 minutes "125:00".
    static std::string TimerText(double seconds);

private:
    Engine& engine_;
    std::function<void()> onPlayClick_, onPauseClick_, onResetClick_;
};

} // namespace terminus
