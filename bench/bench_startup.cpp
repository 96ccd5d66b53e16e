// Scene start-up with the shipped content, to the title view, next to what it is made of:
//   BM_StartupToTitleView      load and check the content, wire, run every start-up (a save exists)
//   BM_StartupFirstStart       the same with no save yet
//   BM_StartupContentOnly      the content loaded, checked and wired, no start-up run
//   BM_ReadContentFiles        the content's bytes read from disk, nothing else: the floor
#include <benchmark/benchmark.h>

#include <filesystem>

#include "game/game.hpp"
#include "navigation/panel_manager.hpp"

namespace terminus {
namespace {

class NullLog : public LogSink {
public:
    void log(LogLevel, std::string_view) override {}
};

struct StartupServices {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "terminus-bench-startup";
    PosixFileSystem files;
    NullLog log;
    Random random;
    Services services;

    StartupServices() {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        services.files = &files;
        services.log = &log;
        services.random = &random;
        services.dataDirectory = dir.string();
    }
    ~StartupServices() { std::filesystem::remove_all(dir); }
};

void BM_StartupToTitleView(benchmark::State& state) {
    StartupServices s;
    {
        // A game that has been played: the start-ups load a real save.
        Game game(s.services);
        game.start();
    }
    for (auto _ : state) {
        Game game(s.services);
        game.start();
        if (game.panels().cameraXpos != 0 || game.panels().cameraYpos != 0) {
            state.SkipWithError("the start-up did not end on the title view");
            break;
        }
        benchmark::DoNotOptimize(game.engine().scene().size());
    }
}
BENCHMARK(BM_StartupToTitleView)->Unit(benchmark::kMillisecond);

void BM_StartupFirstStart(benchmark::State& state) {
    StartupServices s;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(s.dir);
        state.ResumeTiming();
        Game game(s.services);
        game.start();
        benchmark::DoNotOptimize(game.engine().scene().size());
    }
}
BENCHMARK(BM_StartupFirstStart)->Unit(benchmark::kMillisecond);

void BM_StartupContentOnly(benchmark::State& state) {
    StartupServices s;
    for (auto _ : state) {
        Game game(s.services);
        if (!game.ok()) {
            state.SkipWithError("the content has errors");
            break;
        }
        benchmark::DoNotOptimize(game.engine().scene().size());
    }
}
BENCHMARK(BM_StartupContentOnly)->Unit(benchmark::kMillisecond);

void BM_ReadContentFiles(benchmark::State& state) {
    PosixFileSystem files;
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::directory_iterator(defaultAssetsDirectory() + "/scene"))
        paths.push_back(entry.path().string());
    std::string text;
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const std::string& path : paths) {
            if (!files.readAll(path, text)) std::abort();
            bytes += text.size();
        }
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}
BENCHMARK(BM_ReadContentFiles)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace terminus
