#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/engine.hpp"
#include "platform/services.hpp"
#include "platform/wiring.hpp"

namespace terminus {

// The advert controllers. Each one holds the SDK it talks to, which is null when the run has no adverts
// (no SDK, or no usable ad unit settings): then every operation returns at once and logs nothing.
//
// The SDK calls back inside the frame's update, on the game thread, so nothing is handed over between
// threads. Its answers can still come after their controller is gone (a restart drops the game while a
// load is out), so every callback goes through a LifeToken and is dropped once its controller is.
class LifeToken {
public:
    template <class F> auto wrap(F f) const {
        return [alive = std::weak_ptr<const bool>(alive_), f = std::move(f)](auto&&... args) {
            if (alive.lock()) f(std::forward<decltype(args)>(args)...);
        };
    }

private:
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

// A banner anchored to one edge of the screen, as wide as the screen. Created and loaded once, when the
// SDK is ready; its own events (loaded, failed, clicks) are not listened to, and nothing retries.
class AdMobBanner {
public:
    AdMobBanner(const AdMobBanner&) = delete;
    AdMobBanner& operator=(const AdMobBanner&) = delete;

    // --- Fields, in the game's declaration order
    std::string _adUnitId;
    std::optional<AdSdk::BannerView> _bannerView; // owned: destroyed before it is replaced

    void CreateBannerView();
    // Reuses the view when there is one, so a second call only loads a new advert into it.
    void LoadAd();
    void DestroyBannerView();

    void registerOperations(Operations& ops);

protected:
    AdMobBanner(AdSdk* sdk, LogSink& log, std::string adUnitId, AdSdk::BannerPosition position,
                const char* controllerName)
        : _adUnitId(std::move(adUnitId)), sdk_(sdk), log_(log), position_(position), name_(controllerName) {}

private:
    AdSdk* sdk_;
    LogSink& log_;
    AdSdk::BannerPosition position_;
    const char* name_;
};

class AdMobBanner_Top : public AdMobBanner {
public:
    AdMobBanner_Top(AdSdk* sdk, LogSink& log, std::string adUnitId)
        : AdMobBanner(sdk, log, std::move(adUnitId), AdSdk::BannerPosition::Top, "AdMobBanner_Top") {}
};

class AdMobBanner_Bottom : public AdMobBanner {
public:
    AdMobBanner_Bottom(AdSdk* sdk, LogSink& log, std::string adUnitId)
        : AdMobBanner(sdk, log, std::move(adUnitId), AdSdk::BannerPosition::Bottom, "AdMobBanner_Bottom") {}
};

// Takes the top banner away again on screens too squat for it, so that it does not cover the game. The
// bottom banner always stays.
class BannerVisibilityController {
public:
    BannerVisibilityController(const Engine& engine, LogSink& log) : engine_(engine), log_(log) {}

    // --- Fields, in the game's declaration order
    AdMobBanner_Top* adMobBanner_Top = nullptr;
    SceneObject* topBannerObject = nullptr; // must be assigned for the check to run; otherwise unused
    float aspectRatioThreshold = 1.74f;     // height / width below which the top banner goes

    void CheckAndAdjustBannerVisibility();

    void wire(Wiring& w);
    void registerOperations(Operations& ops);

private:
    const Engine& engine_;
    LogSink& log_;
};

// One rewarded advert kept loaded for the first look at a step's answer. The reward changes nothing in
// the game; the answer is given whether or not the advert is watched to the end.
class AdMobReward {
public:
    AdMobReward(AdSdk* sdk, LogSink& log, std::string adUnitId)
        : _adUnitId(std::move(adUnitId)), sdk_(sdk), log_(log) {}
    AdMobReward(const AdMobReward&) = delete;
    AdMobReward& operator=(const AdMobReward&) = delete;

    // --- Fields, in the game's declaration order
    std::string _adUnitId;
    std::optional<AdSdk::RewardedAd> _rewardedAd; // owned: destroyed before a new load replaces it

    // Discards any held advert, even one never shown, and asks for a new one.
    void LoadRewardedAd();
    // Silently nothing when no advert is ready: the answer is placed all the same.
    void ShowRewardedAd();

    void registerOperations(Operations& ops);

private:
    void OnLoaded(std::optional<AdSdk::RewardedAd> ad, std::optional<AdSdk::AdError> error);

    AdSdk* sdk_;
    LogSink& log_;
    LifeToken life_;
};

// Starts the SDK and, once it is ready, loads every format the game uses; then keeps one interstitial
// loaded and shows it on request. It never reloads by itself: the screens after which an interstitial may
// have been shown reload it when they close.
class AdMobInterstitial {
public:
    AdMobInterstitial(AdSdk* sdk, LogSink& log, std::string adUnitId)
        : _adUnitId(std::move(adUnitId)), sdk_(sdk), log_(log) {}
    AdMobInterstitial(const AdMobInterstitial&) = delete;
    AdMobInterstitial& operator=(const AdMobInterstitial&) = delete;

    // --- Fields, in the game's declaration order
    AdMobBanner_Top* adMobBanner_Top = nullptr;
    AdMobBanner_Bottom* adMobBanner_Bottom = nullptr;
    AdMobReward* adMobReward = nullptr;
    BannerVisibilityController* bannerVisibilityController = nullptr;
    std::string _adUnitId;
    std::optional<AdSdk::InterstitialAd> _interstitialAd; // owned: destroyed before it is replaced

    // Scene start: initialises the SDK.
    void Start();
    void LoadInterstitialAd();
    // Without a ready advert this only logs: the game goes on as if it had been shown.
    void ShowInterstitialAd();

    void registerOperations(Operations& ops);

private:
    void OnInitialized();
    void OnLoaded(std::optional<AdSdk::InterstitialAd> ad, std::optional<AdSdk::AdError> error);

    AdSdk* sdk_;
    LogSink& log_;
    LifeToken life_;
};

} // namespace terminus
