#include "video/video_manager.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace terminus {

void VideoManager::registerOperations(Operations& ops) {
    ops.add("VideoManager.playButton_onClick", [this] {
        if (onPlayClick_) onPlayClick_();
    });
    ops.add("VideoManager.pauseButton_onClick", [this] {
        if (onPauseClick_) onPauseClick_();
    });
    ops.add("VideoManager.resetButton_onClick", [this] {
        if (onResetClick_) onResetClick_();
    });
}

void VideoManager::wire(Wiring& w) {
    w.object("VideoManager", "playButton", "Video_playButton", playButton);
    w.object("VideoManager", "pauseButton", "Video_pauseButton", pauseButton);
    w.object("VideoManager", "resetButton", "Video_resetButton", resetButton);
    w.object("VideoManager", "slider", "Video_slider", slider);
    w.object("VideoManager", "Timer_text", Timer_text);
}

void VideoManager::Start() {
    onPlayClick_ = [this] { videoPlayer->play(); };
    onPauseClick_ = [this] { videoPlayer->pause(); };
    // The player's stop also returns to the start, so the next play begins at 00:00.
    onResetClick_ = [this] { videoPlayer->stop(); };
    engine_.onSliderChanged(slider,
                            [this](float value) { videoPlayer->setTime(videoPlayer->length() * value); });
}

void VideoManager::Update() {
    double length = videoPlayer->length(), time = videoPlayer->time();
    // Until the clip is prepared its length is 0: the bar rests at the start. Setting the value directly
    // raises no value-changed event, so following the playback never seeks.
    slider->setSliderValue(length > 0 ? float(time / length) : 0.0f);
    Timer_text->setText(TimerText(time));
}

std::string VideoManager::TimerText(double seconds) {
    // No clip runs for 10^15 s; the cap only keeps the conversion defined. A seek lands on the slider's
    // single-precision fraction times the length (0.7f of 90 s is 62.99999 s): the time is taken to the
    // millisecond before its seconds are counted, so that such a seek shows the second it aimed at.
    double ms = seconds > 0 ? std::round(std::min(seconds, 1e15) * 1000) : 0;
    long long s = (long long)(ms / 1000);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld", s / 60, s % 60);
    return buf;
}

} // namespace terminus
