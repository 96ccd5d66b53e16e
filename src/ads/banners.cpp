/*
 * Creates, loads and destroys a banner through the SDK, and removes the top one where the screen
 * is too squat. Loading makes the view on demand, and creating destroys the old view first, so a
 * controller holds at most one. The visibility check acts only on a view that exists, so it has to
 * come after the top banner's load.
 */
#include <charconv>

#include "ads/admob.hpp"

namespace terminus {

namespace {

// The shortest text that reads back as the same float: "1.7777778", "1.74".
std::string floatText(float f) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, f);
    return std::string(buf, r.ptr);
}

} // namespace

void AdMobBanner::CreateBannerView() {
    if (!sdk_) return;
    log_.info("Creating banner view");
    if (_bannerView) DestroyBannerView();
    AdSdk::AdSize size = sdk_->anchoredAdaptiveBannerSize(AdSdk::kFullWidth);
    _bannerView = sdk_->bannerCreate(_adUnitId, size, position_);
}

void AdMobBanner::LoadAd() {
    if (!sdk_) return;
    if (!_bannerView) CreateBannerView();
    AdSdk::AdRequest request;
    log_.info("Loading banner ad.");
    sdk_->bannerLoad(*_bannerView, request);
}

void AdMobBanner::DestroyBannerView() {
    if (!sdk_ || !_bannerView) return;
    log_.info("Destroying banner view.");
    sdk_->bannerDestroy(*_bannerView);
    // Emptying the handle makes a second destroy do nothing and lets a later load create a new
    // view.
    _bannerView.reset();
}

void AdMobBanner::registerOperations(Operations& ops) {
    // The controller's name is the prefix, which keeps the operations of the top and bottom
    // banners apart.
    std::string c = name_;
    ops.add(c + ".CreateBannerView", [this] { CreateBannerView(); });
    ops.add(c + ".LoadAd", [this] { LoadAd(); });
    ops.add(c + ".DestroyBannerView", [this] { DestroyBannerView(); });
}

void BannerVisibilityController::CheckAndAdjustBannerVisibility() {
    if (!topBannerObject) {
        log_.warning("Top Banner Object is not assigned in BannerVisibilityController.");
        return;
    }
    ScreenSize screen = engine_.screen().screen();
    // Divided as floats: 1920 / 1080 gives 1.7777778 and keeps the banner at a threshold of 1.74,
    // while 2048 / 1536 gives about 1.33 and removes it. Whole-number division would give 1 for
    // both.
    float ratio = float(screen.height) / float(screen.width);
    log_.info("Current Aspect Ratio (Height / Width): " + floatText(ratio));
    log_.info("Aspect Ratio Threshold: " + floatText(aspectRatioThreshold));
    // A ratio exactly at the threshold keeps the banner.
    if (ratio < aspectRatioThreshold && adMobBanner_Top->_bannerView) adMobBanner_Top->DestroyBannerView();
}

void BannerVisibilityController::wire(Wiring& w) {
    w.object("BannerVisibilityController", "topBannerObject", "TopBannerArea", topBannerObject);
    w.value("BannerVisibilityController", "aspectRatioThreshold", aspectRatioThreshold);
}

void BannerVisibilityController::registerOperations(Operations& ops) {
    ops.add("BannerVisibilityController.CheckAndAdjustBannerVisibility",
            [this] { CheckAndAdjustBannerVisibility(); });
}

} // namespace terminus
