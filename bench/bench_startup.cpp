// Scene start-up with the shipped content: load and check the content, wire, run every start-up.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "game/game.hpp"

namespace {

void BM_StartupToTitleView(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / "terminus-bench-startup";
    std::filesystem::create_directories(dir);
    terminus::PosixFileSystem files;
    terminus::RecordingLog log;
    terminus::Random random;
    terminus::Services services;
    services.files = &files;
    services.log = &log;
    services.random = &random;
    services.dataDirectory = dir.string();
    for (auto _ : state) {
        terminus::Game game(services);
        game.start();
        benchmark::DoNotOptimize(game.engine().scene().size());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StartupToTitleView)->Unit(benchmark::kMillisecond);

} // namespace
