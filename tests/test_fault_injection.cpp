// One file operation fails, at every place in a whole session where it can, one kind after another:
// the save on disk must stay the last one that was made whole, the failure must be logged, nothing may
// be thrown into the game, and once the fault has passed the game saves again.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <unistd.h>

#include "game/game.hpp"
#include "navigation/panel_manager.hpp"
#include "platform/services.hpp"
#include "robustness/save_records.hpp"
#include "state/game_data_manager.hpp"

namespace terminus {
namespace {

namespace fs = std::filesystem;

enum class Fault { Open, Write, Sync, Close, Rename, Read, SyncDirectory };
constexpr Fault kFaults[] = {Fault::Open,   Fault::Write, Fault::Sync,         Fault::Close,
                             Fault::Rename, Fault::Read,  Fault::SyncDirectory};
constexpr int kFaultKinds = int(std::size(kFaults));

const char* faultName(Fault f) {
    switch (f) {
    case Fault::Open: return "open";
    case Fault::Write: return "write";
    case Fault::Sync: return "fsync";
    case Fault::Close: return "close";
    case Fault::Rename: return "rename";
    case Fault::Read: return "read";
    case Fault::SyncDirectory: return "folder sync";
    }
    return "?";
}

// For test names and messages: "write", not the enum's bytes.
void PrintTo(Fault f, std::ostream* out) {
    *out << faultName(f);
}

// The real files, with the Nth operation of one kind in the data folder made to fail the way a full or
// failing disk does. Reads of the scene content are not counted: the session is about the save.
class FaultInjectingFileSystem : public FileSystem {
public:
    explicit FaultInjectingFileSystem(std::string dataDirectory) : dir_(std::move(dataDirectory)) {}

    // Fails the `n`th operation of `kind` (counting from 1); 0 fails nothing.
    void failAt(Fault kind, int n) {
        kind_ = kind;
        failAt_ = n;
    }
    int count(Fault kind) const { return counts_[int(kind)]; }
    int injected() const { return injected_; }
    // Was `text` ever put in place as player.txt, by a rename that returned?
    bool wasPlaced(const std::string& text) const { return placed_.count(text) > 0; }
    // What player.txt held when the injected read failed on it.
    const std::optional<std::string>& unread() const { return unread_; }

    bool exists(const std::string& path) override { return real_.exists(path); }
    FileResult readFile(const std::string& path, std::string& out, std::size_t limit) override {
        if (hit(Fault::Read, path)) {
            if (path == dir_ + "/player.txt") unread_ = lastPlaced_;
            out.clear();
            return FileResult::failure("cannot read " + path + ": Input/output error");
        }
        return real_.readFile(path, out, limit);
    }
    std::unique_ptr<WritableFile> createNew(const std::string& path, FileResult& error) override {
        if (hit(Fault::Open, path)) {
            error = FileResult::failure("cannot create " + path + ": Too many open files");
            return nullptr;
        }
        auto file = real_.createNew(path, error);
        if (!file || !inData(path)) return file;
        written_[path].clear();
        return std::make_unique<File>(*this, std::move(file), path);
    }
    FileResult rename(const std::string& from, const std::string& to) override {
        lastRenameWasSave_ = inData(to);
        if (hit(Fault::Rename, to)) return FileResult::failure("cannot rename " + from + ": Device busy");
        FileResult renamed = real_.rename(from, to);
        if (renamed && to == dir_ + "/player.txt") {
            lastPlaced_ = written_[from];
            placed_.insert(*lastPlaced_);
        }
        return renamed;
    }
    FileResult remove(const std::string& path) override { return real_.remove(path); }
    FileResult list(const std::string& dir, std::vector<std::string>& names) override {
        return real_.list(dir, names);
    }
    FileResult syncDirectory(const std::string& dir) override {
        if (hit(Fault::SyncDirectory, dir))
            return FileResult::failure("cannot fsync folder " + dir + ": Input/output error");
        return FileResult::success();
    }
    FileResult makeDirectories(const std::string& dir) override { return real_.makeDirectories(dir); }

private:
    class File : public WritableFile {
    public:
        File(FaultInjectingFileSystem& owner, std::unique_ptr<WritableFile> real, std::string path)
            : owner_(owner), real_(std::move(real)), path_(std::move(path)) {}
        FileResult write(std::string_view data) override {
            if (owner_.hit(Fault::Write, path_)) {
                // Only the first third reaches the disk, as when it fills up.
                owner_.written_[path_].append(data.substr(0, data.size() / 3));
                real_->write(data.substr(0, data.size() / 3));
                return FileResult::failure("cannot write " + path_ + ": No space left on device");
            }
            owner_.written_[path_].append(data);
            return real_->write(data);
        }
        // A real fsync would only make the run slow: what is checked is what the game does with the
        // answer.
        FileResult sync() override {
            if (owner_.hit(Fault::Sync, path_))
                return FileResult::failure("cannot fsync " + path_ + ": I/O error");
            return FileResult::success();
        }
        FileResult close() override {
            // The descriptor is gone either way; only the report differs.
            FileResult closed = real_->close();
            if (owner_.hit(Fault::Close, path_))
                return FileResult::failure("cannot close " + path_ + ": I/O error");
            return closed;
        }

    private:
        FaultInjectingFileSystem& owner_;
        std::unique_ptr<WritableFile> real_;
        std::string path_;
    };

    // The save's own files and the folder; the record of play beside them is not this test's.
    bool inData(const std::string& path) const {
        return path == dir_ || path.rfind(dir_ + "/player.txt", 0) == 0;
    }

    bool hit(Fault kind, const std::string& path) {
        if (!inData(path)) return false;
        // A folder sync belongs to the file renamed just before it.
        if (kind == Fault::SyncDirectory && !lastRenameWasSave_) return false;
        if (++counts_[int(kind)] != failAt_ || kind != kind_) return false;
        ++injected_;
        return true;
    }

    std::string dir_;
    PosixFileSystem real_;
    Fault kind_ = Fault::Open;
    int failAt_ = 0;
    int counts_[kFaultKinds] = {};
    int injected_ = 0;
    bool lastRenameWasSave_ = false;
    std::map<std::string, std::string> written_; // what went into each file since it was opened
    std::set<std::string> placed_;
    std::optional<std::string> lastPlaced_, unread_;
};

std::optional<std::string> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string serialized(const GameData& d) {
    std::string out;
    serializeGameData(d, out);
    return out;
}

// A game from its first start to its second quit, with the faulty files underneath, checking the save
// after every step.
class Session {
public:
    Session(const fs::path& dir, Fault kind, int n) : dir_(dir), files_(dir.string()), kind_(kind) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        files_.failAt(kind, n);
        services_.files = &files_;
        services_.log = &log_;
        services_.random = &random_;
        services_.dataDirectory = dir_.string();
    }
    ~Session() {
        game_.reset();
        fs::remove_all(dir_);
    }

    FaultInjectingFileSystem& files() { return files_; }
    const std::vector<std::string>& problems() const { return problems_; }
    bool rolledBack() const { return rolledBack_; }

    void play() {
        step("first start", [&] { boot(); });
        step("save", [&] { saveRecord(1); });
        step("quit", [&] { quit(); });
        step("second start", [&] { boot(); });
        step("save", [&] { saveRecord(2); });
        // From the entrance one step left and back; each step saves the view.
        step("walk left", [&] {
            game_->panels().SetView(-1700, -1700);
            game_->panels().SetArrows();
            game_->panels().PanelMove_left_arrow();
        });
        step("walk right", [&] { game_->panels().PanelMove_right_arrow(); });
        step("save", [&] { saveRecord(3); });
        step("pause and resume", [&] {
            game_->pause(true);
            game_->pause(false);
        });
        step("load", [&] { game_->store().Load(); });
        step("save", [&] { saveRecord(4); });
        step("quit", [&] { quit(); });
        for (Fault f : kFaults) counts_[int(f)] = files_.count(f);
        files_.failAt(kind_, 0);
        goesOn();
    }

    // The operations of each kind that the session made, not counting the check after it.
    int count(Fault kind) const { return counts_[int(kind)]; }

private:
    void boot() {
        game_ = std::make_unique<Game>(services_);
        for (const std::string& e : game_->errors()) problem("content: " + e);
        game_->start();
    }

    void quit() {
        game_->quit();
        lastMemory_ = serialized(*game_->store().data);
        game_.reset();
    }

    void saveRecord(std::uint32_t step) {
        *game_->store().data = robustness::recordFor(7, step);
        game_->store().Save();
    }

    void problem(const std::string& what) { problems_.push_back(what); }

    // What the game holds now, or, between runs, what the last run held when it quit.
    std::string inMemory() const { return game_ ? serialized(*game_->store().data) : lastMemory_; }

    void step(const std::string& name, const std::function<void()>& action) {
        const int before = files_.injected();
        const size_t logged = log_.entries.size();
        try {
            action();
        } catch (const std::exception& e) {
            problem(name + ": " + e.what() + " was thrown");
        } catch (...) {
            problem(name + ": something was thrown");
        }
        const bool faulted = files_.injected() != before;
        const std::string where = name + (faulted ? " (the fault came here)" : "") + ": ";
        const std::optional<std::string> save = readFile(dir_ / "player.txt");
        const std::string now = inMemory();

        if (save) {
            GameData record;
            LoadReport report = parseGameData(*save, record);
            if (!report.ok || !report.warnings.empty() || serialized(record) != *save)
                problem(where + "player.txt is not a whole save");
        }
        // Without a fault every step ends with the record in memory saved. With one, the step may have
        // failed to save and left the last whole save in place, or got through all the same.
        if (!faulted) {
            if (save != now) problem(where + "player.txt is not the record the game holds");
        } else if (save != now && save != lastGood_) {
            problem(where + (save ? "player.txt is neither the last whole save nor the record in memory"
                                  : "player.txt is gone"));
        }
        // A save that cannot be read is taken for damaged: kept aside, and the game goes on from the
        // backup. Counted, since the player then sees older progress.
        if (faulted && files_.unread() && save != files_.unread()) rolledBack_ = true;
        if (save) lastGood_ = save;

        if (faulted) {
            // A failed read is reported as a damaged save (a warning), every failed write as an error;
            // the store names the save in each of its messages.
            const LogLevel least = kind_ == Fault::Read ? LogLevel::Warning : LogLevel::Error;
            bool reported = false;
            for (size_t i = logged; i < log_.entries.size(); ++i)
                reported = reported || (int(log_.entries[i].level) >= int(least) &&
                                        log_.entries[i].text.find("player.txt") != std::string::npos);
            if (!reported) problem(where + "the failure was not logged");
        }
        // A save put aside is always one that was whole: nothing the player made is ever damaged.
        for (const auto& entry : fs::directory_iterator(dir_)) {
            const std::string file = entry.path().filename().string();
            if (file.find(".corrupt-") == std::string::npos || keptAside_.count(file)) continue;
            keptAside_.insert(file);
            if (!files_.wasPlaced(readFile(entry.path()).value_or("")))
                problem(where + file + " is not a save that was made whole");
        }
    }

    // The fault has passed: the next start saves and a later one loads exactly that.
    void goesOn() {
        try {
            boot();
            saveRecord(5);
            const std::string expected = serialized(*game_->store().data);
            if (readFile(dir_ / "player.txt") != expected)
                problem("after the fault: the next save did not land");
            game_.reset();
            RecordingLog quiet;
            GameDataManager store(files_, quiet, dir_.string());
            store.Load();
            if (serialized(*store.data) != expected) problem("after the fault: the next load did not get it");
        } catch (...) {
            problem("after the fault: something was thrown");
        }
    }

    fs::path dir_;
    FaultInjectingFileSystem files_;
    Fault kind_;
    RecordingLog log_;
    Random random_;
    Services services_;
    std::unique_ptr<Game> game_;
    std::optional<std::string> lastGood_;
    std::string lastMemory_;
    std::set<std::string> keptAside_;
    std::vector<std::string> problems_;
    int counts_[kFaultKinds] = {};
    bool rolledBack_ = false;
};

fs::path sessionFolder() {
    return fs::temp_directory_path() / ("terminus-faults-" + std::to_string(::getpid()));
}

TEST(FaultInjection, TheSessionIsCleanWithoutFaults) {
    Session s(sessionFolder(), Fault::Open, 0);
    s.play();
    for (const std::string& p : s.problems()) ADD_FAILURE() << p;
    for (Fault f : kFaults) EXPECT_GT(s.count(f), 0) << "the session never does a " << faultName(f);
}

// One test per kind of operation, so that they can run side by side.
struct EveryFailing : ::testing::TestWithParam<Fault> {};

TEST_P(EveryFailing, OperationKeepsTheLastWholeSave) {
    const Fault kind = GetParam();
    int count = 0;
    {
        Session dry(sessionFolder(), kind, 0);
        dry.play();
        count = dry.count(kind);
    }
    int injected = 0, rolledBack = 0;
    for (int n = 1; n <= count; ++n) {
        Session s(sessionFolder(), kind, n);
        s.play();
        EXPECT_EQ(s.files().injected(), 1) << faultName(kind) << " " << n << ": the fault never came";
        injected += s.files().injected();
        rolledBack += s.rolledBack();
        for (const std::string& p : s.problems())
            ADD_FAILURE() << "failing " << faultName(kind) << " number " << n << ": " << p;
    }
    std::cout << "fault injection: " << injected << " failing " << faultName(kind) << " of " << count
              << " in the session";
    if (rolledBack)
        std::cout << "; after " << rolledBack
                  << " of them the game went on from an older save, the unread one "
                  << "kept aside whole";
    std::cout << "\n";
}

INSTANTIATE_TEST_SUITE_P(FaultInjection, EveryFailing, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<Fault>& info) {
                             std::string name = faultName(info.param);
                             std::erase(name, ' ');
                             return name;
                         });

} // namespace
} // namespace terminus
