#pragma once

namespace terminus {

// The advert controllers; loads and shows arrive with the adverts.
class AdMobInterstitial {
public:
    void LoadInterstitialAd() {}
};

class AdMobReward {
public:
    void LoadRewardedAd() {}
};

} // namespace terminus
