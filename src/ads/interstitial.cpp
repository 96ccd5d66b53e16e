#include <cassert>

#include "ads/admob.hpp"

namespace terminus {

void AdMobInterstitial::Start() {
    if (!sdk_) return;
    assert(adMobBanner_Top && adMobBanner_Bottom && adMobReward && bannerVisibilityController);
    sdk_->initialize(life_.wrap([this] { OnInitialized(); }));
}

// The status the SDK reports is not looked at: every format is asked for either way.
void AdMobInterstitial::OnInitialized() {
    LoadInterstitialAd();
    adMobBanner_Top->LoadAd();
    adMobBanner_Bottom->LoadAd();
    adMobReward->LoadRewardedAd();
    bannerVisibilityController->CheckAndAdjustBannerVisibility();
}

void AdMobInterstitial::LoadInterstitialAd() {
    if (!sdk_) return;
    if (_interstitialAd) {
        sdk_->interstitialDestroy(*_interstitialAd);
        _interstitialAd.reset();
    }
    log_.info("Loading the interstitial ad.");
    AdSdk::AdRequest request;
    sdk_->interstitialLoad(_adUnitId, request,
                           life_.wrap([this](std::optional<AdSdk::InterstitialAd> ad,
                                             std::optional<AdSdk::AdError> error) { OnLoaded(ad, error); }));
}

void AdMobInterstitial::OnLoaded(std::optional<AdSdk::InterstitialAd> ad,
                                 std::optional<AdSdk::AdError> error) {
    if (!ad || error) {
        log_.error("interstitial ad failed to load an ad with error : " + (error ? error->message : ""));
        return;
    }
    log_.info("Interstitial ad loaded with response : " + sdk_->responseInfo(*ad));
    // Two loads can be out at once (a reload point before the first answer); the one held is still
    // owned and goes before the newer one takes its place.
    if (_interstitialAd) sdk_->interstitialDestroy(*_interstitialAd);
    _interstitialAd = ad;
}

void AdMobInterstitial::ShowInterstitialAd() {
    if (!sdk_) return;
    if (!_interstitialAd || !sdk_->canShowAd(*_interstitialAd)) {
        log_.error("Interstitial ad is not ready yet.");
        return;
    }
    log_.info("Showing interstitial ad.");
    sdk_->interstitialShow(*_interstitialAd);
}

void AdMobInterstitial::registerOperations(Operations& ops) {
    ops.add("AdMobInterstitial.LoadInterstitialAd", [this] { LoadInterstitialAd(); });
    ops.add("AdMobInterstitial.ShowInterstitialAd", [this] { ShowInterstitialAd(); });
}

} // namespace terminus
