// The drawings of assets/art on the desktop, each figure beside its reference (docs/performance.md):
//   BM_RasteriseView/W          every view's drawing rasterised by SDL2_image's loader at 1080x1300 or
//                               540x650, no disk cache; per_drawing_ms is the figure
//   BM_ReadRasterFromDisk/W     the same rasters read back from the disk cache: their reference
//   BM_BlitDrawing/MODE         copying a 1080x1300 texture into a 1080x1920 software target in the
//                               target's format: opaque, blended, modulated; blended from another format
//   BM_ArtCacheAfterWalk        the in-memory cache at 1080x1920 after showing every view of the drawn rows
//   BM_WalkthroughFrames/WARM   the main thread's frames while the walkthrough plays, drawn as the window
//                               draws them (worker, stand-ins, drawings asked for ahead), cold disk cache
//                               (0) or warm (1); the longest frame is reported, fades apart
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "automation/script.hpp"
#include "game/art_check.hpp"
#include "game_view.hpp"
#include "sdl_draw.hpp"
#include "shown_game.hpp"

namespace terminus {
namespace {

using bench::kScreen;
using bench::Shown;

using Clock = std::chrono::steady_clock;

double ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The drawings of the drawn views' pictures, by name.
std::vector<std::string> viewDrawings(Game& game) {
    std::set<std::string> names;
    for (const SceneObject* o : game.engine().scene().objects())
        if (o->viewPicture() && !o->art().empty()) names.insert(o->art());
    return {names.begin(), names.end()};
}

struct Surface {
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface;
    std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> renderer;
    explicit Surface(Uint32 format, ScreenSize size = kScreen)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, format), SDL_FreeSurface),
          renderer(surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr, SDL_DestroyRenderer) {}
    Uint32 format() const { return surface->format->format; }
};

std::filesystem::path temp(const char* name) {
    return std::filesystem::temp_directory_path() / name;
}

void BM_RasteriseView(benchmark::State& state) {
    Shown shown(0);
    const std::vector<std::string> names = viewDrawings(shown.game());
    const int w = int(state.range(0)), h = w * 1300 / 1080;
    Drawings drawings(shown.game().assetsDirectory() + "/art");
    double slowest = 0, total = 0;
    std::string why;
    // An iteration rasterises every drawing once, so that each counts alike.
    for (auto _ : state)
        for (const std::string& name : names) {
            const auto started = Clock::now();
            auto r = drawings.rasterise({name, w, h}, why);
            const double spent = ms(Clock::now() - started);
            slowest = std::max(slowest, spent);
            total += spent;
            if (!r) {
                state.SkipWithError(why.c_str());
                return;
            }
            benchmark::DoNotOptimize(r->rgba.data());
        }
    state.counters["drawings"] = double(names.size());
    state.counters["per_drawing_ms"] = total / double(state.iterations() * names.size());
    state.counters["slowest_ms"] = slowest;
}
BENCHMARK(BM_RasteriseView)->Arg(1080)->Arg(540)->Unit(benchmark::kMillisecond);

void BM_ReadRasterFromDisk(benchmark::State& state) {
    Shown shown(0);
    const std::vector<std::string> names = viewDrawings(shown.game());
    const int w = int(state.range(0)), h = w * 1300 / 1080;
    const std::filesystem::path cache = temp("terminus-bench-raster-cache");
    std::filesystem::remove_all(cache);
    std::string why;
    {
        Drawings fill(shown.game().assetsDirectory() + "/art", cache.string());
        for (const std::string& name : names) fill.rasterise({name, w, h}, why);
    }
    Drawings drawings(shown.game().assetsDirectory() + "/art", cache.string());
    std::size_t next = 0;
    for (auto _ : state) {
        auto r = drawings.rasterise({names[next++ % names.size()], w, h}, why);
        if (!r) {
            state.SkipWithError(why.c_str());
            break;
        }
        benchmark::DoNotOptimize(r->rgba.data());
    }
    if (drawings.counters().rasterised > 0) state.SkipWithError("a raster was not found on disk");
    std::filesystem::remove_all(cache);
}
BENCHMARK(BM_ReadRasterFromDisk)->Arg(1080)->Arg(540)->Unit(benchmark::kMillisecond);

// 0 opaque, 1 blended, 2 blended and modulated (a fade), all in the target's format; 3 blended from
// ARGB8888, another format than the target's.
void BM_BlitDrawing(benchmark::State& state) {
    const int mode = int(state.range(0));
    Surface target(SDL_PIXELFORMAT_RGBA32);
    if (!target.renderer) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    Shown shown(0);
    Drawings drawings(shown.game().assetsDirectory() + "/art");
    std::string why;
    auto raster = drawings.rasterise({"platform1_standing", 1080, 1300}, why);
    if (!raster) {
        state.SkipWithError(why.c_str());
        return;
    }
    const Uint32 format = mode == 3 ? Uint32(SDL_PIXELFORMAT_ARGB8888) : target.format();
    convertRaster(*raster, format);
    SDL_Texture* t = SDL_CreateTexture(target.renderer.get(), format, SDL_TEXTUREACCESS_STATIC, 1080, 1300);
    SDL_UpdateTexture(t, nullptr, raster->rgba.data(), 1080 * 4);
    SDL_SetTextureBlendMode(t, mode == 0 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (mode == 2) {
        SDL_SetTextureAlphaMod(t, 128);
        SDL_SetTextureColorMod(t, 255, 200, 200);
    }
    const SDL_Rect dst{0, 310, 1080, 1300};
    for (auto _ : state) {
        SDL_RenderCopy(target.renderer.get(), t, nullptr, &dst);
        SDL_RenderFlush(target.renderer.get());
        benchmark::DoNotOptimize(target.surface->pixels);
    }
    SDL_DestroyTexture(t);
    const char* names[] = {"opaque", "blended", "modulated", "blended, other format"};
    state.SetLabel(names[mode]);
}
BENCHMARK(BM_BlitDrawing)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// Every view of the drawn rows shown in turn at 1080x1920, each frame drawn with its drawings finished.
void BM_ArtCacheAfterWalk(benchmark::State& state) {
    Fonts fonts(chooseFont(""));
    if (!fonts.ok()) {
        state.SkipWithError(fonts.error().c_str());
        return;
    }
    // The disk cache only saves time between runs of the benchmark; the memory is what is measured.
    const std::filesystem::path cache = temp("terminus-bench-walk-cache");
    for (auto _ : state) {
        Shown shown(0);
        Surface target(SDL_PIXELFORMAT_RGBA32);
        Drawings drawings(shown.game().assetsDirectory() + "/art", cache.string());
        SdlDraw draw(target.renderer.get(), fonts, &drawings, target.format());
        GameView view(shown.game());
        PanelManager& pm = shown.game().panels();
        pm.AllUI_true();
        std::size_t peak = 0, views = 0, uncapped = 0;
        std::set<DrawingSize> seen;
        for (const SceneObject* o : shown.game().engine().scene().objects()) {
            if (!o->viewPicture()) continue;
            pm.SetView(o->viewPicture()->x, o->viewPicture()->y);
            const DrawList list = view.frame(nullptr, false);
            for (const DrawCommand& c : list)
                if (c.kind == DrawCommand::Kind::Drawing) {
                    const DrawingSize d{c.art, int(std::lround(c.rect.w)), int(std::lround(c.rect.h))};
                    if (seen.insert(d).second) uncapped += std::size_t(d.width) * std::size_t(d.height) * 4;
                }
            draw.draw(list, {0, 0, 1, kScreen.width, kScreen.height});
            draw.endFrame();
            peak = std::max(peak, draw.artBytes());
            ++views;
        }
        state.counters["views"] = double(views);
        state.counters["cache_MB"] = double(draw.artBytes()) / (1 << 20);
        state.counters["peak_MB"] = double(peak) / (1 << 20);
        state.counters["textures"] = double(draw.artTextures());
        state.counters["all_rasters_MB"] = double(uncapped) / (1 << 20);
    }
}
BENCHMARK(BM_ArtCacheAfterWalk)->Iterations(1)->Unit(benchmark::kMillisecond);

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A drawing over most of the screen drawn with its colour below white: a fade or a tint of a whole view,
// which the software renderer modulates pixel by pixel.
bool fadesAWholeDrawing(const DrawList& list) {
    const float screen = float(kScreen.width) * float(kScreen.height);
    return std::ranges::any_of(list, [&](const DrawCommand& c) {
        return c.kind == DrawCommand::Kind::Drawing && c.rect.w * c.rect.h >= 0.4f * screen &&
               (c.color.a < 1 || c.color.r < 1 || c.color.g < 1 || c.color.b < 1);
    });
}

// The window's render() without its window: the same SdlDraw, worker and requests ahead, into an
// offscreen software renderer in the format SDL's offscreen video driver gives a window (RGB888).
void BM_WalkthroughFrames(benchmark::State& state) {
    Fonts fonts(chooseFont(""));
    if (!fonts.ok()) {
        state.SkipWithError(fonts.error().c_str());
        return;
    }
    const std::string text =
        readFile(std::string(TERMINUS_SOURCE_DIR) + "/tests/scenarios/walkthrough.tscript");
    const bool warm = state.range(0) == 1;
    const std::filesystem::path cache = temp("terminus-bench-frames-cache");
    std::filesystem::remove_all(cache);
    std::ostream null(nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        if (warm) {
            // A run before this one left every drawing it showed on disk.
            Drawings drawings(std::string(TERMINUS_SOURCE_DIR) + "/assets/art", cache.string());
            std::set<DrawingSize> done;
            std::string why;
            ScriptOptions fill;
            fill.afterFrame = [&](Game& game) {
                GameView view(game);
                std::vector<DrawingSize> sizes = view.ahead(1);
                for (const DrawCommand& c : view.frame(nullptr, false))
                    if (c.kind == DrawCommand::Kind::Drawing)
                        sizes.push_back({c.art, int(std::lround(c.rect.w)), int(std::lround(c.rect.h))});
                for (const DrawingSize& d : sizes)
                    if (d.width > 0 && d.height > 0 && done.insert(d).second) drawings.rasterise(d, why);
            };
            runScriptText(text, "walkthrough.tscript", fill, null, null);
        }
        state.ResumeTiming();
        Drawings drawings(std::string(TERMINUS_SOURCE_DIR) + "/assets/art", cache.string());
        Surface target(SDL_PIXELFORMAT_RGB888);
        ArtWorker worker(drawings, target.format());
        SdlDraw draw(target.renderer.get(), fonts, &drawings, target.format());
        draw.setWorker(&worker);
        std::unique_ptr<GameView> view;
        const Game* viewOf = nullptr;
        Vec2 aheadOf{1e9f, 1e9f};
        double longest = 0, longestFade = 0, total = 0;
        long long frames = 0, fades = 0;
        ScriptOptions options;
        options.afterFrame = [&](Game& game) {
            const auto started = Clock::now();
            if (&game != viewOf) {
                view = std::make_unique<GameView>(game);
                viewOf = &game;
            }
            const PanelManager& pm = game.panels();
            if (pm.cameraXpos != aheadOf.x || pm.cameraYpos != aheadOf.y) {
                aheadOf = {pm.cameraXpos, pm.cameraYpos};
                worker.dropAhead();
                draw.ahead(view->ahead(1));
            }
            SDL_SetRenderDrawColor(target.renderer.get(), 0, 0, 0, 255);
            SDL_RenderClear(target.renderer.get());
            const DrawList list = view->frame(nullptr, false);
            draw.draw(list, {0, 0, 1, kScreen.width, kScreen.height});
            SDL_RenderFlush(target.renderer.get());
            draw.endFrame();
            const double spent = ms(Clock::now() - started);
            total += spent;
            ++frames;
            if (fadesAWholeDrawing(list)) {
                longestFade = std::max(longestFade, spent);
                ++fades;
            } else {
                longest = std::max(longest, spent);
            }
        };
        if (int status = runScriptText(text, "walkthrough.tscript", options, null, null);
            status != kScriptOk) {
            state.SkipWithError(("the walkthrough failed with status " + std::to_string(status)).c_str());
            break;
        }
        state.counters["frames"] = double(frames);
        state.counters["longest_ms"] = longest;
        state.counters["fade_frames"] = double(fades);
        state.counters["longest_fade_ms"] = longestFade;
        state.counters["mean_ms"] = total / double(std::max(1LL, frames));
        state.counters["stand_ins"] = double(draw.standIns());
        state.counters["from_disk"] = double(drawings.counters().fromDisk);
        state.counters["rasterised"] = double(drawings.counters().rasterised);
    }
    std::filesystem::remove_all(cache);
}
BENCHMARK(BM_WalkthroughFrames)->Arg(0)->Arg(1)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace terminus
