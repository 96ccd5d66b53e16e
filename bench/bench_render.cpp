// A picture of the shipped scene at 1080x1920, drawn offscreen by the desktop front end's renderer (SDL's
// software renderer, as screenshots and the window's fallback draw):
//   BM_RenderFrameOffscreen  one frame as the window draws it: the draw list, then the pixels, with the
//                            renderer and its text cache kept from frame to frame
//   BM_ClearOffscreen        clearing the same picture and nothing else: the reference, what touching
//                            every pixel once costs
//   BM_ShotOffscreen         what `shot NAME` costs: a fresh renderer and text cache for one picture
// Both views are measured: the title, and the busiest view of the world (the most draw commands).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "game/game.hpp"
#include "game_view.hpp"
#include "navigation/panel_manager.hpp"
#include "sdl_draw.hpp"

namespace terminus {
namespace {

constexpr ScreenSize kScreen{1080, 1920};

class NullLog : public LogSink {
public:
    void log(LogLevel, std::string_view) override {}
};

// A started game with the chrome shown, on the title (0) or on the busiest view (1).
class Shown {
public:
    explicit Shown(int which) {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        services_.files = &files_;
        services_.log = &log_;
        services_.random = &random_;
        services_.dataDirectory = dir_.string();
        services_.screen = kScreen;
        game_ = std::make_unique<Game>(services_);
        game_->start();
        for (int i = 0; i < 4 * 60; ++i) game_->frame(1.0f / 60);
        if (which == 1) showBusiestView();
    }
    ~Shown() {
        game_.reset();
        std::filesystem::remove_all(dir_);
    }
    Game& game() { return *game_; }
    std::size_t commands() { return GameView(*game_).frame(nullptr, false).size(); }

private:
    void showBusiestView() {
        PanelManager& pm = game_->panels();
        pm.AllUI_true();
        Vec2 busiest{0, 0};
        std::size_t most = 0;
        for (const SceneObject* o : game_->engine().scene().objects()) {
            if (!o->viewPicture()) continue;
            pm.SetView(o->viewPicture()->x, o->viewPicture()->y);
            if (std::size_t n = commands(); n > most) {
                most = n;
                busiest = *o->viewPicture();
            }
        }
        pm.SetView(busiest.x, busiest.y);
    }

    std::filesystem::path dir_ = std::filesystem::temp_directory_path() / "terminus-bench-render";
    PosixFileSystem files_;
    NullLog log_;
    Random random_;
    Services services_;
    std::unique_ptr<Game> game_;
};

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
    return which == 0 ? "title" : "busiest view";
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
    SdlDraw draw(target.renderer.get(), fonts);
    const Viewport whole{0, 0, 1, kScreen.width, kScreen.height};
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
    state.counters["screens_filled"] = screens;
    state.counters["of_them_opaque"] = opaque;
}
BENCHMARK(BM_RenderFrameOffscreen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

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
