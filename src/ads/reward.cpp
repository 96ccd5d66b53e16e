/*
 * Keeps at most one rewarded advert, from load to show. A load empties the slot at once and the
 * answer fills it later through OnLoaded, so a show in between finds nothing and returns. Showing
 * does not empty the slot: the advert stays held until another load discards it.
 */
#include <charconv>

#include "ads/admob.hpp"

namespace terminus {

namespace {

// The shortest text that reads back as the same double: "1", "2.5".
std::string doubleText(double d) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, r.ptr);
}

} // namespace

void AdMobReward::LoadRewardedAd() {
    if (!sdk_) return;
    if (_rewardedAd) {
        sdk_->rewardedDestroy(*_rewardedAd);
        _rewardedAd.reset();
    }
    log_.info("Loading the rewarded ad.");
    AdSdk::AdRequest request;
    sdk_->rewardedLoad(_adUnitId, request,
                       life_.wrap([this](std::optional<AdSdk::RewardedAd> ad,
                                         std::optional<AdSdk::AdError> error) { OnLoaded(ad, error); }));
}

// Runs only as the answer to a load, which needs an SDK, so sdk_ is not null here. A failed load
// leaves the slot as it is.
void AdMobReward::OnLoaded(std::optional<AdSdk::RewardedAd> ad, std::optional<AdSdk::AdError> error) {
    if (!ad || error) {
        log_.error("Rewarded ad failed to load an ad with error : " + (error ? error->message : ""));
        return;
    }
    log_.info("Rewarded ad loaded with response : " + sdk_->responseInfo(*ad));
    // Overlapping loads: the advert held is still owned, so it goes before the newer one takes its place.
    if (_rewardedAd) sdk_->rewardedDestroy(*_rewardedAd);
    _rewardedAd = ad;
}

void AdMobReward::ShowRewardedAd() {
    if (!sdk_ || !_rewardedAd || !sdk_->canShowAd(*_rewardedAd)) return;
    // The callback only logs and goes through life_, so a reward reported after this controller is
    // gone is dropped.
    sdk_->rewardedShow(*_rewardedAd, life_.wrap([this](const AdSdk::Reward& reward) {
        log_.info("Rewarded ad rewarded the user. Type: " + reward.type +
                  ", amount: " + doubleText(reward.amount) + ".");
    }));
}

void AdMobReward::registerOperations(Operations& ops) {
    ops.add("AdMobReward.LoadRewardedAd", [this] { LoadRewardedAd(); });
    ops.add("AdMobReward.ShowRewardedAd", [this] { ShowRewardedAd(); });
}

} // namespace terminus
