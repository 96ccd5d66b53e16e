// A picture of the shipped scene at 1080x1920, drawn offscreen by the desktop front end's renderer (SDL's
// software renderer, as screenshots and the window's fallback draw):
//   BM_RenderFrameOffscreen  a steady frame as the window draws it: the draw list, then the pixels, with
//                            the renderer, its text cache and its drawings' textures kept from frame to frame
//   BM_ClearOffscreen        clearing the same picture and nothing else: the reference, what touching
//                            every pixel once costs
//   BM_ShotOffscreen         a fresh renderer and text cache for one picture, the drawings left flat
// The views measured: the title, the busiest view of the world (the most draw commands), the platform.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "game_view.hpp"
#include "sdl_draw.hpp"
#include "shown_game.hpp"

namespace terminus {
namespace {

using bench::kScreen;
using bench::Shown;

// An offscreen picture with its software renderer, kept from frame to frame.
struct Offscreen {
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface{
        SDL_CreateRGBSurfaceWithFormat(0, kScreen.width, kScreen.height, 32, SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface};
    std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> renderer{
        surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr, SDL_DestroyRenderer};

    void clear() {
        SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 255);
        SDL_RenderClear(renderer.get());
    }
};

const char* viewName(int which) {
    return which == 0 ? "title" : which == 1 ? "busiest view" : "platform";
}

// How many screens' worth of pixels the fills of `list` cover, and how much of that is opaque.
std::pair<double, double> fillCover(const DrawList& list) {
    const double screen = double(kScreen.width) * double(kScreen.height);
    double all = 0, opaque = 0;
    for (const DrawCommand& c : list) {
        if (c.kind != DrawCommand::Kind::Fill) continue;
        const double w = std::max(0.0, std::min(double(c.rect.x + c.rect.w), double(kScreen.width)) -
                                           std::max(double(c.rect.x), 0.0));
        const double h = std::max(0.0, std::min(double(c.rect.y + c.rect.h), double(kScreen.height)) -
                                           std::max(double(c.rect.y), 0.0));
        all += w * h / screen;
        if (c.color.a >= 1) opaque += w * h / screen;
    }
    return {all, opaque};
}

void BM_RenderFrameOffscreen(benchmark::State& state) {
    Fonts fonts(chooseFont(""));
    if (!fonts.ok()) {
        state.SkipWithError(fonts.error().c_str());
        return;
    }
    Shown shown(int(state.range(0)));
    Offscreen target;
    if (!target.renderer) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    GameView view(shown.game());
    Drawings drawings(shown.game().assetsDirectory() + "/art");
    SdlDraw draw(target.renderer.get(), fonts, &drawings, target.surface->format->format);
    const Viewport whole{0, 0, 1, kScreen.width, kScreen.height};
    // A steady frame: every drawing it shows is rasterised and kept before the timing starts.
    draw.draw(view.frame(nullptr, false), whole);
    draw.endFrame();
    for (auto _ : state) {
        const DrawList list = view.frame(nullptr, false);
        target.clear();
        draw.draw(list, whole);
        SDL_RenderFlush(target.renderer.get());
        draw.endFrame();
        benchmark::DoNotOptimize(target.surface->pixels);
    }
    state.SetLabel(viewName(int(state.range(0))));
    const DrawList list = view.frame(nullptr, false);
    const auto [screens, opaque] = fillCover(list);
    state.counters["commands"] = double(list.size());
    state.counters["drawings"] = double(drawingsIn(list).size());
    state.counters["art_MB"] = double(draw.artBytes()) / (1 << 20);
    state.counters["screens_filled"] = screens;
    state.counters["of_them_opaque"] = opaque;
}
BENCHMARK(BM_RenderFrameOffscreen)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_ClearOffscreen(benchmark::State& state) {
    Offscreen target;
    if (!target.renderer) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    for (auto _ : state) {
        target.clear();
        SDL_RenderFlush(target.renderer.get());
        benchmark::DoNotOptimize(target.surface->pixels);
    }
}
BENCHMARK(BM_ClearOffscreen)->Unit(benchmark::kMillisecond);

void BM_ShotOffscreen(benchmark::State& state) {
    Fonts fonts(chooseFont(""));
    if (!fonts.ok()) {
        state.SkipWithError(fonts.error().c_str());
        return;
    }
    Shown shown(int(state.range(0)));
    GameView view(shown.game());
    Image image;
    for (auto _ : state) {
        if (std::string why = renderOffscreen(view.frame(nullptr, false), kScreen, fonts, image);
            !why.empty()) {
            state.SkipWithError(why.c_str());
            break;
        }
        benchmark::DoNotOptimize(image.rgba.data());
    }
    state.SetLabel(viewName(int(state.range(0))));
}
BENCHMARK(BM_ShotOffscreen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace terminus
