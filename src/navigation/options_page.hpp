#pragma once

#include <string>

#include "platform/engine.hpp"
#include "platform/wiring.hpp"
#include "state/settings.hpp"

namespace terminus {

class SoundManager;
class SoundManager_long;
class HowToPlay;

// The menu's "More options" page (Slider104): sound effects on or off and their volume, the volume of the
// station's own sounds between actions, "How to play",
// the terms, the privacy notice and the credits. The settings live in `settings.txt` beside the save,
// written whenever one changes; the save itself never carries them.
class OptionsPage {
public:
    // `assumeHowToPlaySeen`: the run plays as a player who has seen the cards (headless runs), whatever
    // the file says.
    OptionsPage(Engine& engine, FileSystem& files, LogSink& log, std::string dataDirectory,
                bool assumeHowToPlaySeen);

    SoundManager* soundManager = nullptr;
    SoundManager_long* soundManager_long = nullptr;
    HowToPlay* howToPlay = nullptr;

    SceneObject* Sound_button = nullptr;   // says whether the effects are on; a tap switches them
    SceneObject* Volume_slider = nullptr;  // 0 to 1
    SceneObject* Volume_text = nullptr;    // the volume in words
    SceneObject* Station_slider = nullptr; // the station's hum, 0 (off) to 1
    SceneObject* Station_text = nullptr;   // its volume in words
    SceneObject* Credits_panel = nullptr;  // over the page; its close button or back closes it

    void registerOperations(Operations& ops);
    void wire(Wiring& w);
    void Start();

    void ToggleSound();
    void SetVolume(float volume);
    void SetStationVolume(float volume);
    void ShowHowToPlay();
    void ShowCredits();
    void CloseCredits();
    // The cards have been shown: they never come back by themselves.
    void HowToPlaySeen();

    const PlayerSettings& settings() const { return settings_; }

private:
    void apply();
    void write();

    Engine& engine_;
    SettingsFile file_;
    PlayerSettings settings_;
    bool assumeSeen_;
};

} // namespace terminus
