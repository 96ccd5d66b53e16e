#include <cassert>
#include <string>
#include <vector>

#include "ads/admob.hpp"
#include "hints/hint_tables.hpp"
#include "hints/hint_words.hpp"
#include "inventory/item_controller.hpp"
#include "navigation/panel_manager.hpp"
#include "navigation/play_record.hpp"
#include "state/game_data_manager.hpp"

namespace terminus {

using namespace hint_tables;

namespace {

// Every hint asks for the interstitial; the answer has its rewarded advert instead.
constexpr int kInterstitialChance = 100;

// The world moves to the view without SetArrows, so that the hint's view is never remembered and closing
// the display returns to where the player stood.
void show(PanelManager& pm, const Shown& shown) {
    pm.SetView(shown.view.x, shown.view.y);
    pm.slider_goXpos = kPanelX;
    pm.slider_goYpos = kPanelY;
    SceneObject* panel = pm.Slider[size_t(shown.panel)];
    assert(panel);
    panel->setLocalPosition({pm.slider_goXpos, pm.slider_goYpos, 0});
}

// The chrome and the arrows go, so that the player cannot walk away from the hint, and the shade comes
// up behind the panel.
void cover(PanelManager& pm) {
    pm.AllUI_false();
    pm.SkelBlackPanel_zero->setActive(true);
}

} // namespace

namespace {

// The words broken at spaces into lines of at most `width` characters.
std::vector<std::string> wrap(std::string_view words, size_t width) {
    std::vector<std::string> lines(1);
    while (!words.empty()) {
        const size_t space = words.find(' ');
        const std::string_view word = words.substr(0, space);
        words = space == std::string_view::npos ? std::string_view{} : words.substr(space + 1);
        if (word.empty()) continue;
        if (!lines.back().empty() && lines.back().size() + 1 + word.size() > width) lines.emplace_back();
        if (!lines.back().empty()) lines.back() += ' ';
        lines.back() += word;
    }
    return lines;
}

} // namespace

// As few lines as the widest fit gives, and then as narrow as they go in that many: lines of even
// length, with no lone word left on the last.
std::string hint_tables::hintText(std::string_view heading, std::string_view words) {
    std::vector<std::string> lines = wrap(words, kLineChars);
    for (size_t width = kLineChars - 1; width > 0; --width) {
        std::vector<std::string> narrower = wrap(words, width);
        if (narrower.size() != lines.size()) break;
        lines = std::move(narrower);
    }
    std::string text(heading);
    for (const std::string& line : lines) text += '\n' + line;
    return text;
}

// The general panels serve many steps: each shows the words of its step.
void PanelManager::Hint_1() {
    if (playRecord) playRecord->HintOpened();
    cover(*this);
    itemController->Percent_Interstitial(kInterstitialChance);
    const int step = currentStep(*gameDataManager->data);
    Slider[size_t(kStepTable[size_t(step)].hint1.panel)]->setText(
        hintText("First hint:", kWords[size_t(step)].first));
    show(*this, kStepTable[size_t(step)].hint1);
}

void PanelManager::Hint_2() {
    if (playRecord) playRecord->HintOpened();
    cover(*this);
    itemController->Percent_Interstitial(kInterstitialChance);
    const int step = currentStep(*gameDataManager->data);
    Slider[size_t(kStepTable[size_t(step)].hint2.panel)]->setText(
        hintText("Second hint:", kWords[size_t(step)].second));
    show(*this, kStepTable[size_t(step)].hint2);
}

// The first look at a step's answer costs a rewarded advert; the flag is saved before the advert is asked
// for, so the answer stays free even when no advert was ready or it was not watched. The panel comes in
// at once either way: the reward itself changes nothing.
void PanelManager::AnswerMystery() {
    if (playRecord) playRecord->AnswerOpened();
    cover(*this);
    GameData& d = *gameDataManager->data;
    const int step = currentStep(d);
    if (!d.isRewardCheck[step]) {
        d.isRewardCheck[step] = true;
        gameDataManager->Save();
        isShowReward = true;
        adMobReward->ShowRewardedAd();
    }
    show(*this, kStepTable[size_t(step)].answer);
}

} // namespace terminus
