// The save record's costs, each next to its reference in the same run:
//   BM_Serialize           vs BM_SerializeJsonLibrary  the record to text by our writer and by nlohmann::json
//   BM_Save                vs BM_BareWriteRename       a save, and the same bytes through plain POSIX calls
//   BM_SaveDurable         vs BM_BareWriteRenameFsync  the same with the fsyncs of pause and quit
//   BM_SaveAgainstBareWrite                            both pairs again, interleaved in one loop
//   BM_Parse               vs BM_ParseJsonLibrary      the text to a record by our reader and by the SAX path
//   BM_Load                vs BM_BareRead              a load of player.txt, and reading its bytes alone
// The saves go through a cycle of pickups, one item and its icon position changing per save, as play does.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

#include <nlohmann/json.hpp>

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

// The records of a run of pickups from the varied record: save k takes item k % 69, or gives it back on
// the second round, and moves its icon to a slot of the strip (world positions, as the game stores them).
std::vector<GameData> pickups() {
    std::vector<GameData> states;
    GameData d = variedRecord();
    for (int round = 0; round < 2; ++round)
        for (int k = 0; k < 69; ++k) {
            d.getImage[k] = !d.getImage[k];
            d.itemPos[k] = {-5.775f + 0.825f * float(k % 16), -11.775f - 0.0375f * float(round), 0};
            states.push_back(d);
        }
    return states;
}

std::string serialized(const GameData& d) {
    std::string out;
    serializeGameData(d, out);
    return out;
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

// --- Serialising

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

// The store's own writer over the pickups: it keeps the text of every number that did not change.
void BM_SerializeEachPickup(benchmark::State& state) {
    const std::vector<GameData> states = pickups();
    SaveWriter writer;
    std::string out;
    std::size_t k = 0;
    for (auto _ : state) {
        writer.write(states[k], out);
        k = k + 1 == states.size() ? 0 : k + 1;
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(out.size()));
}
BENCHMARK(BM_SerializeEachPickup);

// The same record through nlohmann::json as one would write it with the library: a document built member
// by member in the file's order, then dumped compact.
std::string serializeWithJsonLibrary(const GameData& d) {
    const auto* base = reinterpret_cast<const unsigned char*>(&d);
    nlohmann::ordered_json record = nlohmann::ordered_json::object();
    for (const SaveField& field : saveFields()) {
        const unsigned char* at = base + field.offset;
        switch (field.kind) {
        case FieldKind::Bool: record[field.key] = *reinterpret_cast<const bool*>(at); break;
        case FieldKind::Float: record[field.key] = *reinterpret_cast<const float*>(at); break;
        case FieldKind::Vec3: {
            const auto& v = *reinterpret_cast<const Vec3*>(at);
            record[field.key] = {{"x", v.x}, {"y", v.y}, {"z", v.z}};
            break;
        }
        }
    }
    return record.dump();
}

void BM_SerializeJsonLibrary(benchmark::State& state) {
    const GameData data = variedRecord();
    // The library writes each float as the double it widens to; the record it means is the same.
    GameData back;
    if (!parseGameData(serializeWithJsonLibrary(data), back).ok || serialized(back) != serialized(data)) {
        state.SkipWithError("the library's text is not the same record");
        return;
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string out = serializeWithJsonLibrary(data);
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}
BENCHMARK(BM_SerializeJsonLibrary);

// --- Saving

void runSave(benchmark::State& state, bool durable) {
    TempDir dir;
    PosixFileSystem files;
    NullLog log;
    GameDataManager manager(files, log, dir.path);
    const std::vector<GameData> states = pickups();
    std::size_t k = 0;
    for (auto _ : state) {
        *manager.data = states[k];
        k = k + 1 == states.size() ? 0 : k + 1;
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

// `text` written to `temp` and renamed over `save` with plain POSIX calls, fsynced as a durable save is.
void bareWriteRename(const std::string& dir, const std::string& temp, const std::string& save,
                     const std::string& text, bool durable) {
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, text.data(), text.size()) != ssize_t(text.size())) std::abort();
    if (durable && ::fsync(fd) != 0) std::abort();
    if (::close(fd) != 0 || ::rename(temp.c_str(), save.c_str()) != 0) std::abort();
    if (durable) {
        int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dirFd < 0 || ::fsync(dirFd) != 0) std::abort();
        ::close(dirFd);
    }
}

std::vector<std::string> pickupTexts() {
    std::vector<std::string> texts;
    for (const GameData& d : pickups()) texts.push_back(serialized(d));
    return texts;
}

// The texts of the same saves, made beforehand, written to a temp file and renamed over the save.
void runBareWriteRename(benchmark::State& state, bool durable) {
    TempDir dir;
    const std::vector<std::string> texts = pickupTexts();
    const std::string temp = dir.path + "/player.txt.tmp";
    const std::string save = dir.path + "/player.txt";
    std::size_t k = 0;
    for (auto _ : state) {
        bareWriteRename(dir.path, temp, save, texts[k], durable);
        k = k + 1 == texts.size() ? 0 : k + 1;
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

// The real files with no sync asked of the worker, as ordinary saves were before it took their sync.
class FilesWithoutLateSync : public PosixFileSystem {
public:
    void syncLater(const std::string&, const std::string&) override {}
};

// The pair in one loop: every iteration makes a save and the bare write of the same bytes into the same
// folder, taking turns at going first, so that a disk kept busy by other work weighs on both alike. The
// time is the save's; `bare` is the bare write's and `save_over_bare` the ratio of the two sums. The
// argument: 0 an ordinary save (its sync left to the worker), 1 a durable one, 2 an ordinary save that
// asks no sync of the worker, the main thread's cost before the worker.
void BM_SaveAgainstBareWrite(benchmark::State& state) {
    const bool durable = state.range(0) == 1;
    TempDir dir;
    PosixFileSystem withWorker;
    FilesWithoutLateSync withoutWorker;
    FileSystem& files = state.range(0) == 2 ? static_cast<FileSystem&>(withoutWorker) : withWorker;
    NullLog log;
    GameDataManager manager(files, log, dir.path);
    const std::vector<GameData> states = pickups();
    const std::vector<std::string> texts = pickupTexts();
    const std::string temp = dir.path + "/bare.txt.tmp";
    const std::string save = dir.path + "/bare.txt";
    using Clock = std::chrono::steady_clock;
    double saveSeconds = 0, bareSeconds = 0;
    std::size_t k = 0;
    bool saveFirst = true;
    for (auto _ : state) {
        *manager.data = states[k];
        double saveTime = 0, bareTime = 0;
        for (int turn = 0; turn < 2; ++turn) {
            const auto start = Clock::now();
            if ((turn == 0) == saveFirst) {
                if (durable)
                    manager.OnApplicationPause(true);
                else
                    manager.Save();
                saveTime = std::chrono::duration<double>(Clock::now() - start).count();
            } else {
                bareWriteRename(dir.path, temp, save, texts[k], durable);
                bareTime = std::chrono::duration<double>(Clock::now() - start).count();
            }
        }
        state.SetIterationTime(saveTime);
        saveSeconds += saveTime;
        bareSeconds += bareTime;
        saveFirst = !saveFirst;
        k = k + 1 == states.size() ? 0 : k + 1;
    }
    state.SetLabel(durable ? "durable" : state.range(0) == 2 ? "plain, no worker" : "plain");
    state.counters["bare"] = benchmark::Counter(bareSeconds, benchmark::Counter::kAvgIterations);
    state.counters["save_over_bare"] = bareSeconds > 0 ? saveSeconds / bareSeconds : 0;
}
// What an ordinary save adds on the main thread for its sync: one request to the worker.
void BM_SyncLaterRequest(benchmark::State& state) {
    TempDir dir;
    PosixFileSystem files;
    const std::string path = dir.path + "/player.txt";
    for (auto _ : state) files.syncLater(dir.path, path);
    files.finishLateSyncs();
}
BENCHMARK(BM_SyncLaterRequest);

BENCHMARK(BM_SaveAgainstBareWrite)->Arg(0)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMicrosecond);

// --- Reading

void BM_Parse(benchmark::State& state) {
    const std::string text = serialized(variedRecord());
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

// What every load cost before the game had a reader of its own: the library's SAX parser.
void BM_ParseJsonLibrary(benchmark::State& state) {
    const std::string text = serialized(variedRecord());
    GameData data;
    for (auto _ : state) {
        LoadReport report = parseGameDataGeneral(text, data);
        benchmark::DoNotOptimize(report.ok);
        benchmark::DoNotOptimize(&data);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_ParseJsonLibrary);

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

void BM_BareRead(benchmark::State& state) {
    TempDir dir;
    PosixFileSystem files;
    NullLog log;
    GameDataManager manager(files, log, dir.path);
    *manager.data = variedRecord();
    manager.Save();
    const std::string path = manager.GetFilePath(manager.file);
    std::string text;
    for (auto _ : state) {
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) std::abort();
        char buffer[16384];
        text.clear();
        for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, std::size_t(n));
        ::close(fd);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_BareRead);

} // namespace
} // namespace terminus
