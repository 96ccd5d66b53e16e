/*
 * Advances the game one frame at a time and keeps the canvas laid out around the advert banners.
 * Without an advert service the layout uses empty bands.
 */
#include "platform/engine.hpp"

#include "platform/layout.hpp"

namespace terminus {

Engine::Engine(Services& services)
    : services_(services), sequencer_(clock_, tweens_, routines_, *services.log),
      screenSize_(services.screen), screen_(services.screen) {
    // A banner may already be up, so the starting layout allows for it.
    relayout();
}

void Engine::setScreen(ScreenSize size) {
    screenSize_ = size;
    relayout();
}

void Engine::relayout() {
    BannerBands bands = services_.ads ? bannerBands(*services_.ads, screenSize_) : BannerBands{};
    screen_ = layoutScreen(screenSize_, bands);
}

void Engine::step(float dt) {
    clock_.advance(dt);
    if (services_.ads) services_.ads->update();
    // The SDK's answers may have brought or taken a banner.
    relayout();
    for (auto& cb : frameCallbacks_) cb();
    tweens_.update(dt);
    sequencer_.resumeDue();
    sequencer_.runDueCalls();
}

} // namespace terminus
