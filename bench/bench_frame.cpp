// One frame of the core with the shipped scene, in play on the first view with the chrome shown:
//   BM_FrameTwentySequences  the frame with twenty timed sequences running: blinking on waits of seconds,
//                            fading on waits for their tweens, moving on waits of one frame
//   BM_FrameIdle             the same frame with only the game's own per-frame work: the reference
//   BM_DrawListFullScene     what a front end asks of the core for each picture: the scene's draw list
#include <benchmark/benchmark.h>

#include <filesystem>

#include "game/game.hpp"
#include "navigation/panel_manager.hpp"
#include "platform/draw_list.hpp"

namespace terminus {
namespace {

class NullLog : public LogSink {
public:
    void log(LogLevel, std::string_view) override {}
};

Task blink(SceneObject& o) {
    for (;;) {
        o.setActive(!o.activeSelf());
        co_await WaitSeconds{0.1f};
    }
}

Task fade(Tweens& tweens, SceneObject& o) {
    for (float alpha = 0;; alpha = 1 - alpha) co_await WaitTween{tweens.fadeAlpha(o, alpha, 0.5f)};
}

Task move(SceneObject& o) {
    const Vec3 from = o.localPosition();
    for (int i = 0;; ++i) {
        o.setLocalPosition({from.x + float(i % 60), from.y, from.z});
        co_await WaitFrame{};
    }
}

// A game past its title, on the first view of a new game.
class InPlay {
public:
    InPlay() {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        services_.files = &files_;
        services_.log = &log_;
        services_.random = &random_;
        services_.dataDirectory = dir_.string();
        game_ = std::make_unique<Game>(services_);
        game_->start();
        seconds(4);
        game_->engine().operations().call("PanelManager.PanelMove_expand_2", 152);
        seconds(6);
    }
    ~InPlay() {
        game_.reset();
        std::filesystem::remove_all(dir_);
    }

    Game& game() { return *game_; }
    bool inPlay() const { return game_->panels().cameraXpos == -1700 && game_->panels().cameraYpos == -1700; }
    void seconds(double s) {
        for (int i = 0; i < int(s * 60); ++i) game_->frame(kFrame);
    }

    // Twenty pictures that show on this view, for the sequences to work on.
    std::vector<SceneObject*> pictures() const {
        std::vector<SceneObject*> found;
        for (SceneObject* o : game_->engine().scene().objects())
            if (o->hasImage() && o->activeInHierarchy() && found.size() < 20) found.push_back(o);
        return found;
    }

    static constexpr float kFrame = 1.0f / 60;

private:
    std::filesystem::path dir_ = std::filesystem::temp_directory_path() / "terminus-bench-frame";
    PosixFileSystem files_;
    NullLog log_;
    Random random_;
    Services services_;
    std::unique_ptr<Game> game_;
};

void BM_FrameIdle(benchmark::State& state) {
    InPlay play;
    if (!play.inPlay()) {
        state.SkipWithError("the new game did not reach its first view");
        return;
    }
    for (auto _ : state) play.game().frame(InPlay::kFrame);
    state.counters["sequences"] = double(play.game().engine().sequencer().running());
}
BENCHMARK(BM_FrameIdle)->Unit(benchmark::kMicrosecond);

void BM_FrameTwentySequences(benchmark::State& state) {
    InPlay play;
    std::vector<SceneObject*> pictures = play.pictures();
    if (!play.inPlay() || pictures.size() < 20) {
        state.SkipWithError("the new game did not reach its first view with twenty pictures");
        return;
    }
    Engine& engine = play.game().engine();
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        SceneObject& o = *pictures[i];
        if (i % 3 == 0)
            engine.sequencer().start(blink(o), "Blink");
        else if (i % 3 == 1)
            engine.sequencer().start(fade(engine.tweens(), o), "Fade");
        else
            engine.sequencer().start(move(o), "Move");
    }
    play.seconds(1); // into the steady state: every kind of wait under way
    for (auto _ : state) play.game().frame(InPlay::kFrame);
    state.counters["sequences"] = double(engine.sequencer().running());
    state.counters["tweens"] = double(engine.tweens().running());
}
BENCHMARK(BM_FrameTwentySequences)->Unit(benchmark::kMicrosecond);

void BM_DrawListFullScene(benchmark::State& state) {
    InPlay play;
    Engine& engine = play.game().engine();
    DrawList list;
    for (auto _ : state) {
        list.clear();
        drawScene(list, engine.scene(), engine.screen());
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["commands"] = double(list.size());
    state.counters["objects"] = double(engine.scene().size());
}
BENCHMARK(BM_DrawListFullScene)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace terminus
