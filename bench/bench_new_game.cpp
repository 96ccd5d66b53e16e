// The new-game reset, the action with the most saves (275), on the shipped scene:
//   BM_NewGameReset/0  as a tap runs it, inside an engine event: one write at the end
//   BM_NewGameReset/1  outside any event, as it ran before saves waited for the event's end: one write
//                      per save, the reference
#include <benchmark/benchmark.h>

#include <filesystem>

#include "game/game.hpp"
#include "inventory/item_controller.hpp"
#include "state/game_data_manager.hpp"

namespace terminus {
namespace {

class NullLog : public LogSink {
public:
    void log(LogLevel, std::string_view) override {}
};

// Counts the saves put in place.
class CountingFiles : public PosixFileSystem {
public:
    int renames = 0;
    FileResult rename(const std::string& from, const std::string& to) override {
        ++renames;
        return PosixFileSystem::rename(from, to);
    }
};

void underWay(GameData& d) {
    for (bool& f : d.getImage) f = true;
    for (int i = 0; i < 20; ++i) d.isFull[i] = true;
    for (int i = 0; i < 69; ++i) d.itemPos[i] = {-5.775f + 0.825f * float(i % 20), -11.775f, 0};
    for (bool& f : d.isSc) f = true;
    for (int m = 0; m < 11; ++m) d.isClear_m[m] = true;
    d.isKyukeiKey = d.is500yen = d.isRedTrain = true;
}

void BM_NewGameReset(benchmark::State& state) {
    const bool inEvent = state.range(0) == 0;
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "terminus-bench-new-game";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    CountingFiles files;
    NullLog log;
    Random random;
    Services services;
    services.files = &files;
    services.log = &log;
    services.random = &random;
    services.dataDirectory = dir.string();
    {
        Game game(services);
        game.start();
        for (auto _ : state) {
            state.PauseTiming();
            underWay(*game.store().data);
            game.store().Save();
            const int before = files.renames;
            state.ResumeTiming();
            if (inEvent) game.beginEvent();
            game.items().ResetGameData();
            if (inEvent) game.endEvent();
            state.PauseTiming();
            state.counters["writes"] = double(files.renames - before);
            state.ResumeTiming();
        }
    }
    std::filesystem::remove_all(dir);
    state.SetLabel(inEvent ? "in an event" : "outside any event");
}
BENCHMARK(BM_NewGameReset)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace terminus
