#include <algorithm>
#include <array>
#include <cassert>
#include <string>

#include "audio/sound_manager.hpp"
#include "navigation/lock_tables.hpp"
#include "navigation/panel_manager.hpp"
#include "state/game_data_manager.hpp"

namespace terminus {
namespace {

using Field = SceneObject* PanelManager::*;

// The chrome in the order both AllUI_false and AllUI_true walk it. AllUI_false hides the navigation
// arrows after the first three, so the split point is part of the table.
constexpr std::array<Field, 13> kChrome = {
    &PanelManager::ItemBoxes,           &PanelManager::Items,        &PanelManager::Item_Text,
    &PanelManager::item_L_arrow,        &PanelManager::item_R_arrow, &PanelManager::Menu_icon,
    &PanelManager::Menu_text,           &PanelManager::Memo_icon,    &PanelManager::Memo_text,
    &PanelManager::ShortCut_human_icon, &PanelManager::ScShot_icon,  &PanelManager::Album_text,
    &PanelManager::Down_hide_Black,
};
constexpr size_t kArrowsHiddenAfter = 3;

constexpr std::array<Field, 6> kTitleButtons = {
    &PanelManager::Start_button,       &PanelManager::Continue_button, &PanelManager::X_button,
    &PanelManager::Riyoukiyaku_button, &PanelManager::Privacy_button,  &PanelManager::Brambleton_icon,
};

// Which progress opens which area of the shortcut map (areas 1 and 2 are always open).
enum class AreaFlag { KyukeiKey, Used005, Used016, Used021 };
struct AreaIcon {
    Field icon;
    AreaFlag flag;
};
constexpr std::array<AreaIcon, 7> kAreaIcons = {{
    {&PanelManager::Area3_icon, AreaFlag::KyukeiKey},
    {&PanelManager::Area4_icon, AreaFlag::Used005},
    {&PanelManager::Area5_icon, AreaFlag::Used005},
    {&PanelManager::Area6_icon, AreaFlag::Used016},
    {&PanelManager::Area7_icon, AreaFlag::Used021},
    {&PanelManager::Area8_icon, AreaFlag::Used021},
    {&PanelManager::Area9_icon, AreaFlag::Used021},
}};

bool areaOpen(const GameData& d, AreaFlag flag) {
    switch (flag) {
    case AreaFlag::KyukeiKey: return d.isKyukeiKey;
    case AreaFlag::Used005: return d.AfterUseImage[5];
    case AreaFlag::Used016: return d.AfterUseImage[16];
    case AreaFlag::Used021: return d.AfterUseImage[21];
    }
    return false;
}

// The simple message overlays: the sequence "SliderNum_K" shows panel SliderK at least this long.
struct Overlay {
    int number;
    float shownFor;
};
constexpr std::array<Overlay, 10> kOverlays = {{
    {1, 1.0f},
    {2, 1.0f},
    {4, 3.0f},
    {6, 3.0f},
    {7, 1.0f},
    {8, 1.0f},
    {9, 1.5f},
    {10, 1.0f},
    {11, 1.0f},
    {12, 1.0f},
}};

// Time to read a message: 2.5 seconds, and a second for every 12 words. A message shows at least that
// long, however short its own time; a tap closes it sooner.
constexpr float kReadingBase = 2.5f, kWordsASecond = 12;

int wordCount(const std::string& text) {
    int words = 0;
    bool inWord = false;
    for (char c : text) {
        const bool space = c == ' ' || c == '\n' || c == '\t';
        if (!space && !inWord) ++words;
        inWord = !space;
    }
    return words;
}

// A caption over the view, the answer to a tap that did nothing, stays this long, or until the view
// changes.
constexpr float kCaptionShown = 1.6f;

// A panel is in at (0, 0) and parked off screen to the left at (-2000, 0).
constexpr float kInX = 0, kInY = 0;
constexpr float kOutX = -2000, kOutY = 0;

// SliderNum_5 shows the sealed train opening before its message.
constexpr float kSealedTrainX = -12100, kSealedTrainY = -11900;
// Title_Slider_Fadein parks the world on the title backdrop while the title slides in.
constexpr float kTitleBackdropX = -1700, kTitleBackdropY = 2200;

} // namespace

void PanelManager::AllUI_false() {
    for (size_t i = 0; i < kArrowsHiddenAfter; ++i) (this->*kChrome[i])->setActive(false);
    AllArrows_false();
    for (size_t i = kArrowsHiddenAfter; i < kChrome.size(); ++i) (this->*kChrome[i])->setActive(false);
}

std::pair<int, int> PanelManager::chromeShown() const {
    int shown = 0;
    for (Field f : kChrome) shown += (this->*f)->activeSelf() ? 1 : 0;
    return {shown, int(kChrome.size())};
}

// The navigation arrows stay as they are: only SetArrows knows which ones the view has.
void PanelManager::AllUI_true() {
    for (Field f : kChrome) (this->*f)->setActive(true);
}

void PanelManager::Title_Slider_Fadein() {
    SetView(kTitleBackdropX, kTitleBackdropY);
    AllUI_false();
    for (Field f : kTitleButtons) (this->*f)->setActive(false);
}

// Continue only makes sense once a game is under way, which the first pickup marks.
void PanelManager::Title_UI_true() {
    for (Field f : kTitleButtons) (this->*f)->setActive(true);
    // The restoration's own rule decides whether there is a game to continue; the first item alone
    // still offers it, as it always did.
    const GameData& d = *gameDataManager->data;
    Continue_button->setActive(GameUnderWay(d) || d.getImage[0]);
}

// Scene bindings call these two; the game has nothing for them to do.
void PanelManager::Move_collider_false() {}
void PanelManager::Move_collider_true() {}

void PanelManager::ShortCut_Move() {
    BlackPanel_shortCut->setActive(true);
    const GameData& d = *gameDataManager->data;
    for (const AreaIcon& a : kAreaIcons) (this->*a.icon)->setActive(areaOpen(d, a.flag));
}

void PanelManager::SlideIn(SceneObject* panel) {
    slider_goXpos = kInX;
    slider_goYpos = kInY;
    panel->setLocalPosition({slider_goXpos, slider_goYpos, 0});
}

void PanelManager::SlideOut(SceneObject* panel) {
    slider_backXpos = kOutX;
    slider_backYpos = kOutY;
    panel->setLocalPosition({slider_backXpos, slider_backYpos, 0});
}

float PanelManager::MessageShownFor(int number, float atLeast) const {
    const SceneObject* panel = Slider[size_t(number)];
    const int words = panel && panel->text() ? wordCount(*panel->text()) : 0;
    const float reading = kReadingBase + float(words) / kWordsASecond;
    return std::max(atLeast, reading);
}

void PanelManager::Close_Message(int number) {
    if (number < 0 || size_t(number) >= messageCloses_.size()) return;
    ++messageCloses_[size_t(number)];
}

Task PanelManager::ShowMessage(int number, float atLeast) {
    SceneObject* panel = Slider[size_t(number)];
    const unsigned closes = messageCloses_[size_t(number)];
    const double until = engine_.clock().time + MessageShownFor(number, atLeast);
    SlideIn(panel);
    while (engine_.clock().time < until && messageCloses_[size_t(number)] == closes) co_await WaitFrame{};
    SlideOut(panel);
}

Task PanelManager::SliderNum(int number) {
    auto it = std::find_if(kOverlays.begin(), kOverlays.end(),
                           [number](const Overlay& o) { return o.number == number; });
    assert(it != kOverlays.end() && "no message overlay of that number");
    if (it == kOverlays.end()) co_return;
    co_await ShowMessage(number, it->shownFor);
    AllUI_true();
    SetArrows();
}

Task PanelManager::SliderNum_5() {
    AllUI_false();
    R1_121_1_buttonOFF->setActive(false);
    R1_121_2_buttonON->setActive(true);
    co_await WaitSeconds{1};
    SetView(kSealedTrainX, kSealedTrainY);
    soundManager->Play_SE_045();
    co_await WaitSeconds{4};
    co_await ShowMessage(5, 3);
    AllUI_true();
    SetArrows();
}

void PanelManager::ShowCaption(std::string_view words) {
    Tap_caption->setText(std::string(words));
    Tap_caption->setActive(true);
    engine_.sequencer().start(HideCaption(++captionShows_), "HideCaption");
}

// Only the last caption's own timer hides it: a second tap on the door starts the moment again.
Task PanelManager::HideCaption(unsigned show) {
    const double until = engine_.clock().time + kCaptionShown;
    const float x = cameraXpos, y = cameraYpos;
    while (engine_.clock().time < until && cameraXpos == x && cameraYpos == y && captionShows_ == show)
        co_await WaitFrame{};
    if (captionShows_ == show) Tap_caption->setActive(false);
}

// The closed picture under the finger says what holds it; its words are in the lock table.
void PanelManager::Locked_Tap() {
    SceneObject* hit = engine_.hitTestTap();
    if (!hit) return;
    if (!hit->parent() || !SayLocked(*hit->parent())) {
        soundManager->Play_SE_locked();
        ShowCaption(lock_tables::kLockedByDefault);
    }
}

bool PanelManager::SayLocked(const SceneObject& closed) {
    const char* words = lock_tables::lockedWords(closed.name());
    if (!words) return false;
    soundManager->Play_SE_locked();
    ShowCaption(words);
    return true;
}

void PanelManager::registerChrome() {
    auto& routines = engine_.routines();
    for (const Overlay& o : kOverlays)
        routines.addSequence("SliderNum_" + std::to_string(o.number),
                             [this, n = o.number] { return SliderNum(n); });
    routines.addSequence("SliderNum_5", [this] { return SliderNum_5(); });

    auto& ops = engine_.operations();
    ops.add("PanelManager.AllUI_false", [this] { AllUI_false(); });
    ops.add("PanelManager.AllUI_true", [this] { AllUI_true(); });
    ops.add("PanelManager.Title_Slider_Fadein", [this] { Title_Slider_Fadein(); });
    ops.add("PanelManager.Title_UI_true", [this] { Title_UI_true(); });
    ops.add("PanelManager.Title_Skip", [this] { Title_Skip(); });
    ops.add("PanelManager.Move_collider_false", [this] { Move_collider_false(); });
    ops.add("PanelManager.Move_collider_true", [this] { Move_collider_true(); });
    ops.add("PanelManager.ShortCut_Move", [this] { ShortCut_Move(); });
    ops.addInt("PanelManager.Close_Message", [this](int n) { Close_Message(n); });
    ops.add("PanelManager.Locked_Tap", [this] { Locked_Tap(); });
    ops.add("PanelManager.Scenery_Tap", [this] { Scenery_Tap(); });
}

} // namespace terminus
