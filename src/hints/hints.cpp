#include <cassert>

#include "ads/admob.hpp"
#include "hints/hint_tables.hpp"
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

void PanelManager::Hint_1() {
    if (playRecord) playRecord->HintOpened();
    cover(*this);
    itemController->Percent_Interstitial(kInterstitialChance);
    show(*this, kStepTable[size_t(currentStep(*gameDataManager->data))].hint1);
}

void PanelManager::Hint_2() {
    if (playRecord) playRecord->HintOpened();
    cover(*this);
    itemController->Percent_Interstitial(kInterstitialChance);
    show(*this, kStepTable[size_t(currentStep(*gameDataManager->data))].hint2);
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
