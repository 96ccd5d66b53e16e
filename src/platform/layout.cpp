/*
 * Turns the loaded banner adverts into bands at top and bottom, fits the canvas into what they
 * leave free, and expresses that place as a ScreenMapping.
 */
#include "platform/layout.hpp"

#include <algorithm>

#include "platform/services.hpp"

namespace terminus {

BannerBands bannerBands(const AdSdk& sdk, ScreenSize screen) {
    BannerBands b;
    for (const AdSdk::Advert& a : sdk.adverts()) {
        if (a.format != AdSdk::Format::Banner || !a.loaded) continue;
        float h = float(a.size.height);
        if (a.position == AdSdk::BannerPosition::Top)
            b.top = std::max(b.top, h);
        else
            b.bottom = std::max(b.bottom, h);
    }
    // However large the SDK's banners, the game keeps a strip of its own.
    const float H = float(std::max(screen.height, 1));
    // Each band stops at 40% of the height, so a fifth stays free even with both: of 1920 pixels
    // each takes at most 768, leaving 384.
    const float most = H * 0.4f;
    b.top = std::min(b.top, most);
    b.bottom = std::min(b.bottom, most);
    return b;
}

Rect canvasRect(ScreenSize screen, BannerBands bands) {
    const float W = float(std::max(screen.width, 1)), H = float(std::max(screen.height, 1));
    const float free = std::max(1.0f, H - bands.top - bands.bottom);
    // The smaller ratio keeps the whole canvas visible: 1080x1920 with a top band of 120 leaves
    // 1800, so the scale is 0.9375.
    const float scale = std::min(W / kCanvasWidth, free / kCanvasHeight);
    const float w = kCanvasWidth * scale, h = kCanvasHeight * scale;
    return {(W - w) / 2, bands.top + (free - h) / 2, w, h};
}

ScreenMapping layoutScreen(ScreenSize screen, BannerBands bands) {
    Rect r = canvasRect(screen, bands);
    return ScreenMapping(screen, {r.x + r.w / 2, r.y + r.h / 2}, r.w / kCanvasWidth);
}

} // namespace terminus
