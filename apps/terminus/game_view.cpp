/*
 * Builds the picture of the running game and can render it into memory. A GameView turns the
 * game's state into a DrawList, putting the scene first, then the adverts, then the hot spots.
 * OffscreenCamera paints such a list with a software renderer onto an SDL surface and copies the
 * pixels into an Image, and shootGame joins the two and passes the Image to writePng. The painted
 * video picture lives in the GameView and the renderer in the camera, so keeping either object
 * saves work on later pictures.
 */
#include "game_view.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "game/game.hpp"
#include "memo/memo_manager.hpp"
#include "navigation/ahead.hpp"
#include "navigation/panel_manager.hpp"

namespace terminus {

namespace {
// The concourse's video screen: the scene names it; no controller holds it.
constexpr const char* kVideoScreen = "Video_screen";
} // namespace

GameView::GameView(Game& game) : game_(game) {}

DrawList GameView::frame(const AdvertOverlay* adverts, bool hotSpots) {
    Engine& engine = game_.engine();
    std::vector<PictureOverride> pictures;
    if (const SceneObject* screen = engine.scene().find(kVideoScreen)) {
        double t = game_.videoPlayer().time();
        // Repaints only when the video's time has moved. paintedTime_ starts at -1, so a video
        // standing at 0 is still painted on the first frame.
        if (t != paintedTime_) {
            paintVideoPicture(video_, t);
            video_.apply();
            paintedTime_ = t;
        }
        pictures.push_back({screen, &video_});
    }
    MemoManager& memo = game_.memo();
    if (memo.m_image && memo.m_texture) pictures.push_back({memo.m_image, memo.m_texture.get()});

    DrawList list;
    drawScene(list, engine.scene(), engine.screen(), pictures);
    double now = engine.clock().time;
    // Declared outside the if because adverts may point into it until the last use below.
    std::optional<AdvertOverlay> fresh;
    if (!adverts && engine.services().ads) {
        fresh.emplace(*engine.services().ads);
        fresh->update(now);
        adverts = &*fresh;
    }
    if (adverts) adverts->draw(list, engine.screen().screen(), now);
    // The help shows the hot spots under the banners too, but nothing over a full-screen advert.
    if (hotSpots && !(adverts && adverts->coversGame())) drawHotSpots(list, engine.scene(), engine.screen());
    return list;
}

OffscreenCamera::OffscreenCamera(Fonts& fonts, Drawings* drawings) : fonts_(fonts), drawings_(drawings) {}

// The order matters: draw_ works through the renderer, and the renderer draws into the surface, so
// each goes before what it depends on.
OffscreenCamera::~OffscreenCamera() {
    draw_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

std::string OffscreenCamera::shoot(const DrawList& list, ScreenSize screen, Image& out) {
    if (!fonts_.ok()) return fonts_.error();
    if (!surface_ || surface_->w != screen.width || surface_->h != screen.height) {
        draw_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
        // Cleared so that an early return below leaves no dangling pointer for the destructor to
        // destroy a second time.
        renderer_ = nullptr;
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, screen.width, screen.height, 32, SDL_PIXELFORMAT_RGBA32);
        if (!surface_) return std::string("cannot make an offscreen picture: ") + SDL_GetError();
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (!renderer_) return std::string("cannot draw offscreen: ") + SDL_GetError();
        draw_ = std::make_unique<SdlDraw>(renderer_, fonts_, drawings_, surface_->format->format);
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    draw_->draw(list, {0, 0, 1, screen.width, screen.height});
    // SDL may batch drawing commands; the flush makes sure they have reached the surface before
    // its pixels are read.
    SDL_RenderFlush(renderer_);
    draw_->endFrame();
    out.width = screen.width;
    out.height = screen.height;
    out.rgba.resize(std::size_t(screen.width) * std::size_t(screen.height) * 4);
    const auto* pixels = static_cast<const std::uint8_t*>(surface_->pixels);
    // Copied row by row because the surface's pitch may be larger than width * 4, while the Image
    // is tightly packed.
    for (int y = 0; y < screen.height; ++y)
        std::memcpy(out.rgba.data() + std::size_t(y) * std::size_t(screen.width) * 4,
                    pixels + std::size_t(y) * std::size_t(surface_->pitch), std::size_t(screen.width) * 4);
    return "";
}

std::vector<DrawingSize> GameView::ahead(float scale) const {
    const PanelManager& pm = game_.panels();
    std::vector<DrawingSize> out;
    for (const AheadDrawing& d : drawingsOneStepAway(game_.engine().scene(), game_.engine().screen(),
                                                     {pm.cameraXpos, pm.cameraYpos}, scale))
        out.push_back({d.art, d.width, d.height});
    return out;
}

std::string renderOffscreen(const DrawList& list, ScreenSize screen, Fonts& fonts, Image& out,
                            Drawings* drawings) {
    OffscreenCamera camera(fonts, drawings);
    return camera.shoot(list, screen, out);
}

// The view is new each time, so the video picture is painted again for every shot, while the
// caller's camera carries over. When the drawing fails, no file is written.
std::string shootGame(Game& game, OffscreenCamera& camera, const std::string& path) {
    GameView view(game);
    Image image;
    if (std::string why = camera.shoot(view.frame(nullptr, false), game.engine().screen().screen(), image);
        !why.empty())
        return why;
    return writePng(path, image);
}

} // namespace terminus
