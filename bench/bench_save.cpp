// The game saves after almost every tap, on the main thread, so a save must stay far below a frame.
// BM_Save is measured next to BM_BareWriteRename (the same bytes through plain POSIX calls) to show what
// the store adds on top of the file system; the durable pair shows the cost of the fsyncs on pause.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

#include "state/game_data_manager.hpp"

namespace terminus {
namespace {

GameData variedRecord() {
    GameData d;
    for (int i = 0; i < 48; ++i) d.isFull[i] = i % 3 == 0;
    for (int i = 0; i < 69; ++i) {
        d.getImage[i] = i % 2 == 1;
        d.AfterUseImage[i] = i % 5 == 1;
        d.itemPos[i] = {-412.5f + 15.25f * float(i), -785.3f + 0.7f * float(i), float(i) / 3.0f};
    }
    for (int i = 0; i < 32; ++i) d.isSc[i] = i % 4 == 2;
    d.before_cameraXpos = -1700.0f;
    d.before_cameraYpos = 2000.5f;
    for (int i = 0; i < 18; ++i) d.isClear_m[i] = i % 2 == 0;
    d.isKyukeiKey = d.isGreenTrain = d.isGreenSealed = true;
    for (int i = 0; i < 68; ++i) d.isRewardCheck[i] = i % 7 == 3;
    return d;
}

// A fresh folder on the same file system as the build, removed afterwards.
struct TempDir {
    std::string path;
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "terminus-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path = pattern;
    }
    ~TempDir() { std::filesystem::remove_all(path); }
};

class NullLog : public LogSink {
public:
    void log(LogLevel, std::string_view) override {}
};

void BM_Serialize(benchmark::State& state) {
    const GameData data = variedRecord();
    std::string out;
    for (auto _ : state) {
        serializeGameData(data, out);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(out.size()));
}
BENCHMARK(BM_Serialize);

void BM_Parse(benchmark::State& state) {
    std::string text;
    serializeGameData(variedRecord(), text);
    GameData data;
    for (auto _ : state) {
        LoadReport report = parseGameData(text, data);
        benchmark::DoNotOptimize(report.ok);
        benchmark::DoNotOptimize(&data);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_Parse);

void runSave(benchmark::State& state, bool durable) {
    TempDir dir;
    PosixFileSystem files;
    NullLog log;
    GameDataManager manager(files, log, dir.path);
    *manager.data = variedRecord();
    for (auto _ : state) {
        if (durable)
            manager.OnApplicationPause(true);
        else
            manager.Save();
    }
}

void BM_Save(benchmark::State& state) {
    runSave(state, false);
}
BENCHMARK(BM_Save);

void BM_SaveDurable(benchmark::State& state) {
    runSave(state, true);
}
BENCHMARK(BM_SaveDurable);

void runBareWriteRename(benchmark::State& state, bool durable) {
    TempDir dir;
    std::string text;
    serializeGameData(variedRecord(), text);
    const std::string temp = dir.path + "/player.txt.tmp";
    const std::string save = dir.path + "/player.txt";
    for (auto _ : state) {
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0 || ::write(fd, text.data(), text.size()) != ssize_t(text.size())) std::abort();
        if (durable && ::fsync(fd) != 0) std::abort();
        if (::close(fd) != 0 || ::rename(temp.c_str(), save.c_str()) != 0) std::abort();
        if (durable) {
            int dirFd = ::open(dir.path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (dirFd < 0 || ::fsync(dirFd) != 0) std::abort();
            ::close(dirFd);
        }
    }
}

void BM_BareWriteRename(benchmark::State& state) {
    runBareWriteRename(state, false);
}
BENCHMARK(BM_BareWriteRename);

void BM_BareWriteRenameFsync(benchmark::State& state) {
    runBareWriteRename(state, true);
}
BENCHMARK(BM_BareWriteRenameFsync);

// A full save file read from disk and parsed; the .bak copy of the first load is outside the loop.
void BM_Load(benchmark::State& state) {
    TempDir dir;
    PosixFileSystem files;
    NullLog log;
    GameDataManager manager(files, log, dir.path);
    *manager.data = variedRecord();
    manager.Save();
    manager.Load();
    for (auto _ : state) {
        manager.Load();
        benchmark::DoNotOptimize(manager.data.get());
    }
}
BENCHMARK(BM_Load);

} // namespace
} // namespace terminus
