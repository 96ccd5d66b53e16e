/*
 * Holds the player's settings in memory and keeps three things in step with them: the sound
 * managers, the page's texts and the settings file. A change from the button or the slider is made
 * in settings_ first, then pushed out by apply and stored by write. Start uses the scene objects
 * without a null check, so wiring has to come before it.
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
    w.object("OptionsPage", "Credits_panel", Credits_panel);
    w.value("OptionsPage", "sound", settings_.sound);
    w.value("OptionsPage", "volume", settings_.volume);
    w.value("OptionsPage", "howToPlaySeen", settings_.howToPlaySeen);
}

void OptionsPage::Start() {
    settings_ = file_.load();
    // Set in memory only, though the next write stores it with the other settings. It also makes
    // HowToPlaySeen return at once.
    if (assumeSeen_) settings_.howToPlaySeen = true;
    // The slider is placed before its listener is attached, so showing the loaded volume does not
    // count as a change.
    if (Volume_slider->slider()) Volume_slider->setSliderValue(settings_.volume);
    engine_.onSliderChanged(Volume_slider, [this](float value) { SetVolume(value); });
    apply();
}

void OptionsPage::apply() {
    if (soundManager) soundManager->SetSound(settings_.sound, settings_.volume);
    if (soundManager_long) soundManager_long->SetSound(settings_.sound, settings_.volume);
    Sound_button->setText(settings_.sound ? "Sound effects: on" : "Sound effects: off");
    Volume_text->setText("Volume " + std::to_string(std::lround(settings_.volume * 100)) + " %");
}

void OptionsPage::write() {
    file_.save(settings_);
}

void OptionsPage::ToggleSound() {
    settings_.sound = !settings_.sound;
    apply();
    write();
    // Heard only when it is switched on: the player hears what the effects now sound like.
    if (settings_.sound && soundManager) soundManager->Play_SE_033();
}

// Out-of-range input is clamped and the rest rounded to whole percents, so a drag writes only when
// the percentage changes: after 0.503 is stored as 0.5, 0.498 also rounds to 0.5 and returns
// early.
void OptionsPage::SetVolume(float volume) {
    volume = std::round(std::clamp(volume, 0.0f, 1.0f) * 100) / 100;
    if (volume == settings_.volume) return;
    settings_.volume = volume;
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
    if (settings_.howToPlaySeen) return;
    settings_.howToPlaySeen = true;
    write();
}

} // namespace terminus
