/*
 * Keeps one copy of the player's settings in memory and carries each change to the sound managers,
 * the page's labels and the settings file. Start loads the copy and needs the scene objects wired
 * first, since it uses them unchecked; the sound managers and the cards may be null and are then
 * passed over. A tap or a slider move changes the copy, then apply() shows it and write() saves
 * the whole of it.
 */
#include "navigation/options_page.hpp"

#include <algorithm>
#include <cmath>

#include "audio/sound_manager.hpp"
#include "navigation/how_to_play.hpp"

namespace terminus {

OptionsPage::OptionsPage(Engine& engine, FileSystem& files, LogSink& log, std::string dataDirectory,
                         bool assumeHowToPlaySeen)
    : engine_(engine), file_(files, log, std::move(dataDirectory)), assumeSeen_(assumeHowToPlaySeen) {}

void OptionsPage::registerOperations(Operations& ops) {
    ops.add("OptionsPage.ToggleSound", [this] { ToggleSound(); });
    ops.add("OptionsPage.ShowHowToPlay", [this] { ShowHowToPlay(); });
    ops.add("OptionsPage.ShowCredits", [this] { ShowCredits(); });
    ops.add("OptionsPage.CloseCredits", [this] { CloseCredits(); });
}

void OptionsPage::wire(Wiring& w) {
    w.object("OptionsPage", "Sound_button", Sound_button);
    w.object("OptionsPage", "Volume_slider", Volume_slider);
    w.object("OptionsPage", "Volume_text", Volume_text);
    w.object("OptionsPage", "Station_slider", Station_slider);
    w.object("OptionsPage", "Station_text", Station_text);
    w.object("OptionsPage", "Credits_panel", Credits_panel);
    w.value("OptionsPage", "sound", settings_.sound);
    w.value("OptionsPage", "volume", settings_.volume);
    w.value("OptionsPage", "stationVolume", settings_.stationVolume);
    w.value("OptionsPage", "howToPlaySeen", settings_.howToPlaySeen);
}

void OptionsPage::Start() {
    settings_ = file_.load();
    // Set after the load so that it overrides the file; from here on it counts as a normal
    // setting, and the next write() stores it with the rest.
    if (assumeSeen_) settings_.howToPlaySeen = true;
    // The slider takes the saved value before its listener is registered, so placing it does not
    // count as a move by the player.
    if (Volume_slider->slider()) Volume_slider->setSliderValue(settings_.volume);
    engine_.onSliderChanged(Volume_slider, [this](float value) { SetVolume(value); });
    if (Station_slider->slider()) Station_slider->setSliderValue(settings_.stationVolume);
    engine_.onSliderChanged(Station_slider, [this](float value) { SetStationVolume(value); });
    apply();
}

// Sends out every setting, whichever one changed, and alters none, so it can be called again at no
// risk to the copy.
void OptionsPage::apply() {
    if (soundManager) soundManager->SetSound(settings_.sound, settings_.volume);
    // The station's hum has its own volume; switching the sound off silences it too, and at 0 it is off.
    if (soundManager_long)
        soundManager_long->SetSound(settings_.sound && settings_.stationVolume > 0, settings_.stationVolume);
    Sound_button->setText(settings_.sound ? "Sound effects: on" : "Sound effects: off");
    Volume_text->setText("Volume " + std::to_string(std::lround(settings_.volume * 100)) + " %");
    Station_text->setText(settings_.stationVolume > 0
                              ? "Station sounds " +
                                    std::to_string(std::lround(settings_.stationVolume * 100)) + " %"
                              : "Station sounds off");
}

void OptionsPage::write() {
    file_.save(settings_);
}

void OptionsPage::ToggleSound() {
    settings_.sound = !settings_.sound;
    // Comes before the sound below, so that the manager is already switched on when it is asked to
    // play.
    apply();
    write();
    // Heard only when it is switched on: the player hears what the effects now sound like.
    if (settings_.sound && soundManager) soundManager->Play_SE_033();
}

void OptionsPage::SetVolume(float volume) {
    // Kept in whole hundredths: 0.374 becomes 37.4, then 37, then 0.37. A drag on to 0.371 gives
    // 0.37 again and returns below, without a file write for each tiny movement.
    volume = std::round(std::clamp(volume, 0.0f, 1.0f) * 100) / 100;
    if (volume == settings_.volume) return;
    settings_.volume = volume;
    apply();
    write();
}

void OptionsPage::SetStationVolume(float volume) {
    // Rounding also settles what counts as off: 0.004 becomes 0, so apply() switches the hum off
    // and the label says so.
    volume = std::round(std::clamp(volume, 0.0f, 1.0f) * 100) / 100;
    if (volume == settings_.stationVolume) return;
    settings_.stationVolume = volume;
    apply();
    write();
}

void OptionsPage::ShowHowToPlay() {
    if (howToPlay) howToPlay->Show();
}

void OptionsPage::ShowCredits() {
    if (soundManager) soundManager->Play_SE_033();
    Credits_panel->setActive(true);
}

void OptionsPage::CloseCredits() {
    if (soundManager) soundManager->Play_SE_033();
    Credits_panel->setActive(false);
}

void OptionsPage::HowToPlaySeen() {
    // Later showings stop here and leave the file alone, as does a run that assumes the cards were
    // seen.
    if (settings_.howToPlaySeen) return;
    settings_.howToPlaySeen = true;
    write();
}

} // namespace terminus
