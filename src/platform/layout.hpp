#pragma once

#include "platform/draw_list.hpp"
#include "platform/scene.hpp"

namespace terminus {

class AdSdk;

// The strips of the screen the banners take, in screen pixels: a banner that is showing owns its band,
// and a tap there belongs to the advert.
struct BannerBands {
    float top = 0, bottom = 0;
    bool operator==(const BannerBands&) const = default;
};

// The bands of the banners the advert SDK is showing now, at the sizes it reports.
BannerBands bannerBands(const AdSdk& sdk, ScreenSize screen);

// Where the 1080x1920 canvas lies on the screen: as large as it fits in the band the banners leave free,
// centred there, the rest letterboxed. Nothing the game draws or takes taps on lies under a banner.
Rect canvasRect(ScreenSize screen, BannerBands bands);

// The whole layout in one: the screen, its banners, and the canvas between them.
ScreenMapping layoutScreen(ScreenSize screen, BannerBands bands);

} // namespace terminus
