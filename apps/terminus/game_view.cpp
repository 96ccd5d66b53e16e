#include "game_view.hpp"

#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "game/game.hpp"
#include "memo/memo_manager.hpp"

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

std::string renderOffscreen(const DrawList& list, ScreenSize screen, Fonts& fonts, Image& out) {
    if (!fonts.ok()) return fonts.error();
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, screen.width, screen.height, 32, SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
    if (!surface) return std::string("cannot make an offscreen picture: ") + SDL_GetError();
    std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> renderer(SDL_CreateSoftwareRenderer(surface.get()),
                                                                    SDL_DestroyRenderer);
    if (!renderer) return std::string("cannot draw offscreen: ") + SDL_GetError();
    SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer.get());
    {
        SdlDraw draw(renderer.get(), fonts);
        draw.draw(list, {0, 0, 1, screen.width, screen.height});
        SDL_RenderFlush(renderer.get());
    }
    out.width = screen.width;
    out.height = screen.height;
    out.rgba.resize(std::size_t(screen.width) * std::size_t(screen.height) * 4);
    const auto* pixels = static_cast<const std::uint8_t*>(surface->pixels);
    for (int y = 0; y < screen.height; ++y)
        std::memcpy(out.rgba.data() + std::size_t(y) * std::size_t(screen.width) * 4,
                    pixels + std::size_t(y) * std::size_t(surface->pitch), std::size_t(screen.width) * 4);
    return "";
}

std::string shootGame(Game& game, Fonts& fonts, const std::string& path) {
    GameView view(game);
    Image image;
    if (std::string why =
            renderOffscreen(view.frame(nullptr, false), game.engine().screen().screen(), fonts, image);
        !why.empty())
        return why;
    return writePng(path, image);
}

} // namespace terminus
