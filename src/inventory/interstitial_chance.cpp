#include "ads/admob.hpp"
#include "inventory/item_controller.hpp"
#include "memo/memo_manager.hpp"
#include "navigation/panel_manager.hpp"

namespace terminus {

// An interstitial follows some actions only by chance: draw 1 to 100 and ask when the chance covers it.
// The flag is set even when no advert is ready, so the next reload point fetches a fresh one.
void ItemController::Percent_Interstitial(int Interstitial_Num) {
    // A run without a random source (a content check) counts as the highest draw: only a sure chance asks.
    Random* random = engine_.services().random;
    percent_Interstitial = random ? random->range(1, 101) : 100;
    if (Interstitial_Num < percent_Interstitial) return;
    isShowInterstitial = true;
    if (panelManager && panelManager->memoManager) panelManager->memoManager->isMemoAction = false;
    if (panelManager && panelManager->adMobInterstitial)
        panelManager->adMobInterstitial->ShowInterstitialAd();
}

void ItemController::registerInterstitialChance() {
    engine_.operations().addInt("ItemController.Percent_Interstitial",
                                [this](int chance) { Percent_Interstitial(chance); });
}

} // namespace terminus
