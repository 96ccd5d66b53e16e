/*
 * Tests how GameDataManager loads, saves, backs up and imports the game record. Most tests put a
 * save, a backup or both into a fresh temporary folder, run a manager over a file system that
 * records its steps and can fail a chosen one, then compare the files, the record in memory, the
 * log and the player notices. A new manager on the same folder stands for the next start of the
 * game. Expected file texts come from the game's own serializer, so files are compared byte for
 * byte. Two tests at the real file system check refusals that come from the system itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <sys/resource.h>

#include "state/game_data_manager.hpp"

namespace terminus {
namespace {

namespace fs = std::filesystem;

// The fixture's managers get this as their clock, so names of files kept aside are known
// beforehand and two of them in one test always fall in the same second.
constexpr const char* kStamp = "20261223T013045Z";

// Binary mode keeps each byte, which the comparisons of damaged files need. A file that cannot be
// opened reads as an empty text, so a test that cares about the difference must check existence as
// well.
std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The parent folder must exist already: the stream does not create it, and a failed open is not
// reported here.
void writeText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// The expectation is not fatal, so with a missing fixture the caller goes on with an empty text,
// but the test is already marked as failed and cannot pass by mistaking it for an empty save.
std::string fixture(const std::string& name) {
    const fs::path path = fs::path(TERMINUS_FIXTURES_DIR) / "saves" / name;
    EXPECT_TRUE(fs::exists(path)) << path;
    return readText(path);
}

std::string serialized(const GameData& d) {
    std::string out;
    serializeGameData(d, out);
    return out;
}

// A record with values spread over the members, used wherever a test must notice a member that got
// lost, moved or reset. Several tests flip a member that is false here, such as isRewardCheck[0]
// or isSc[31], so that the new state differs from the old.
GameData variedRecord() {
    GameData d;
    // The flag arrays follow different patterns, so a mix-up of two arrays or a shift by one index
    // changes the record: here 1, 4, 7 and so on are true, while in isClear_m the multiples of 3
    // are false.
    for (int i = 0; i < 48; ++i) d.isFull[i] = i % 3 == 1;
    for (int i = 0; i < 69; ++i) {
        d.getImage[i] = i % 2 == 0;
        d.AfterUseImage[i] = i % 4 == 3;
        // For i = 5 this gives x = -336.25, y near 3.5 and z = -0. The x values are exact in
        // binary, most y values are not, so writing too few digits would show, and z tests that
        // the sign of zero survives.
        d.itemPos[i] = {-412.5f + 15.25f * float(i), float(i) * 0.7f, -0.0f};
    }
    for (int i = 0; i < 32; ++i) d.isSc[i] = i % 5 == 0;
    // Neither this number nor the next has an exact float form, and the next is small enough that
    // a writer with a fixed number of decimals could turn it into zero.
    d.before_cameraXpos = 2000.1f;
    d.before_cameraYpos = -1.0e-7f;
    for (int i = 0; i < 18; ++i) d.isClear_m[i] = i % 3 != 0;
    d.isKyukeiKey = true;
    d.is500yen = true;
    d.isRedTrain = true;
    d.isGreenSealed_Comp = true;
    for (int i = 0; i < 68; ++i) d.isRewardCheck[i] = i % 6 == 5;
    return d;
}

// Real files underneath; one chosen step can be made to fail, and every step is written to `steps` so
// tests can check what happened and in which order.
class FaultyFileSystem : public FileSystem {
public:
    // The steps that can be made to fail. exists, remove, list and syncLater have no entry, since
    // they cannot be made to fail here.
    enum class Step { None, Read, MakeDirectories, Open, Write, Sync, Close, Rename, SyncDirectory };

    // Stays in force until it is set back to None, so each call of that step fails meanwhile,
    // retries included. For a failure that passes by itself, failReadsLeft is the one to use.
    Step failing = Step::None;
    int failReadsLeft = 0;            // the next reads that fail, then reads work again
    std::set<std::string> unreadable; // names the system refuses to read, as after `chmod 000`
    std::vector<std::string> steps;

    explicit FaultyFileSystem(std::string root) : root_(std::move(root)) {}

    bool exists(const std::string& path) override { return real_.exists(path); }
    FileResult readFile(const std::string& path, std::string& out, std::size_t limit) override {
        // Each step is recorded before its failure is decided, so a step that fails appears in the
        // list as well.
        steps.push_back("read " + name(path));
        // The test for more than zero keeps the counter from running below zero. With
        // failReadsLeft = 1 the first read fails and leaves 0, and the second goes through to the
        // real file.
        if (failing == Step::Read || (failReadsLeft > 0 && failReadsLeft--))
            return FileResult::failure("cannot read " + path + ": Input/output error");
        // Only a file that is there can be refused. A missing one falls through to the real read,
        // so that the manager sees it as missing and not as unreadable.
        if (unreadable.count(name(path)) && real_.exists(path))
            return FileResult::failure("cannot open " + path + ": Permission denied");
        return real_.readFile(path, out, limit);
    }
    std::unique_ptr<WritableFile> createNew(const std::string& path, FileResult& error) override {
        steps.push_back("open " + name(path));
        if (failing == Step::Open) {
            error = FileResult::failure("cannot create " + path + ": Permission denied");
            return nullptr;
        }
        // The temp file is really created, and the wrapper takes ownership of it. The wrapper
        // keeps a reference to this object to record its steps, so an open file must not outlive
        // the file system.
        auto file = real_.createNew(path, error);
        return file ? std::make_unique<File>(*this, std::move(file), path) : nullptr;
    }
    FileResult rename(const std::string& from, const std::string& to) override {
        steps.push_back("rename " + name(from) + " " + name(to));
        if (failing == Step::Rename) return FileResult::failure("cannot rename " + from + ": Device busy");
        return real_.rename(from, to);
    }
    // exists, remove and list go straight to the real files and leave no entry in the steps, so
    // the expected step lists in the tests do not name them.
    FileResult remove(const std::string& path) override { return real_.remove(path); }
    FileResult list(const std::string& dir, std::vector<std::string>& names) override {
        return real_.list(dir, names);
    }
    FileResult syncDirectory(const std::string& dir) override {
        steps.push_back("syncdir " + name(dir));
        if (failing == Step::SyncDirectory)
            return FileResult::failure("cannot fsync folder " + dir + ": I/O error");
        return real_.syncDirectory(dir);
    }
    // Recorded but not passed on, so no sync is started in the background while a test checks or
    // removes its folder.
    void syncLater(const std::string&, const std::string& path) override {
        steps.push_back("sync later " + name(path));
    }
    FileResult makeDirectories(const std::string& dir) override {
        steps.push_back("mkdir " + name(dir));
        if (failing == Step::MakeDirectories)
            return FileResult::failure("cannot create folder " + dir + ": Read-only file system");
        return real_.makeDirectories(dir);
    }

private:
    // Wraps a real open file, so that write, sync and close are recorded and fail on the owner's
    // order. It reads the owner's setting at each call, so a change takes effect on files already
    // open.
    class File : public WritableFile {
    public:
        File(FaultyFileSystem& owner, std::unique_ptr<WritableFile> real, std::string path)
            : owner_(owner), real_(std::move(real)), path_(std::move(path)) {}
        FileResult write(std::string_view data) override {
            owner_.steps.push_back("write");
            if (owner_.failing == Step::Write) {
                // Half the text reaches the disk, as when the disk fills up.
                real_->write(data.substr(0, data.size() / 2));
                return FileResult::failure("cannot write " + path_ + ": No space left on device");
            }
            return real_->write(data);
        }
        FileResult sync() override {
            owner_.steps.push_back("sync");
            if (owner_.failing == Step::Sync)
                return FileResult::failure("cannot fsync " + path_ + ": I/O error");
            return real_->sync();
        }
        FileResult close() override {
            owner_.steps.push_back("close");
            // The real file is closed first, also when a failure is to be reported, so a failing
            // close does not leave a descriptor open.
            FileResult closed = real_->close();
            if (owner_.failing == Step::Close)
                return FileResult::failure("cannot close " + path_ + ": I/O error");
            return closed;
        }

    private:
        FaultyFileSystem& owner_;
        std::unique_ptr<WritableFile> real_;
        std::string path_;
    };

    // Temp files are named apart ("player.txt.tmp-<pid>-<n>"); the steps name them all ".tmp".
    std::string name(const std::string& path) const {
        // The search at position 0 is a test for a prefix. With root /d, "/d/player.txt.tmp-12-3"
        // becomes "player.txt.tmp-12-3", where ".tmp-" is found at 10, and the first 14 characters
        // give "player.txt.tmp". The root itself has no slash after it and stays a full path,
        // which is why the tests expect "syncdir " followed by the whole folder path.
        std::string n = path.rfind(root_ + "/", 0) == 0 ? path.substr(root_.size() + 1) : path;
        if (auto t = n.find(".tmp-"); t != std::string::npos) n = n.substr(0, t + 4);
        return n;
    }

    std::string root_;
    PosixFileSystem real_;
};

// Gives each test a temporary folder of its own, a log and the recording file system. Managers
// made by manager() work on the fixture's log and files, so a test can change files->failing or
// read log.entries while a manager lives. They must be gone before the fixture is, which holds for
// managers local to a test body.
struct SaveStoreTest : ::testing::Test {
    fs::path root;
    fs::path dir; // the data folder, made by the store itself
    RecordingLog log;
    std::unique_ptr<FaultyFileSystem> files;

    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "terminus-saves-XXXXXX").string();
        // mkdtemp overwrites the six X in place, so it needs a writable buffer, and the path is
        // taken from the pattern only afterwards. A failure here is fatal and keeps the test body
        // from running.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        dir = root / "data";
        // The root handed over is the data folder, not the temporary one above it, so recorded
        // file names come out relative to the place where the saves lie.
        files = std::make_unique<FaultyFileSystem>(dir.string());
    }
    void TearDown() override { fs::remove_all(root); }

    // Each call is a new start of the game: what a manager remembers for its run, such as having
    // taken the backup, begins afresh, while the files stay.
    std::unique_ptr<GameDataManager> manager() {
        return std::make_unique<GameDataManager>(*files, log, dir.string(),
                                                 [] { return std::string(kStamp); });
    }
    fs::path save() const { return dir / "player.txt"; }
    fs::path backup() const { return dir / "player.txt.bak"; }
    // The suffix is for the numbered names that follow when the plain one is taken, such as "-1"
    // for the second damaged file of the same second.
    fs::path corrupt(const std::string& suffix = "") const {
        return dir / ("player.txt.corrupt-" + std::string(kStamp) + suffix);
    }
    void putSave(const std::string& text, const fs::path& path) {
        // Makes the folder that writeText needs and that SetUp leaves out.
        fs::create_directories(dir);
        writeText(path, text);
    }
    // Sorted, because a directory is listed in no particular order. A missing folder gives an
    // empty list, the same as an empty one, so tests that care check the folder itself.
    std::vector<std::string> filesInDir() const {
        std::vector<std::string> names;
        if (fs::exists(dir))
            for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    size_t count(LogLevel level) const {
        return size_t(std::count_if(log.entries.begin(), log.entries.end(),
                                    [&](const LogEntry& e) { return e.level == level; }));
    }
};

TEST_F(SaveStoreTest, FirstStartLoadsDefaultsQuietlyAndTheFirstSaveCreatesTheFile) {
    auto m = manager();
    EXPECT_EQ(m->GetFilePath("player.txt"), dir.string() + "/player.txt");
    // Set before the load so that the comparison below proves something: a load that finds no file
    // must reset the record, not leave it as it was.
    m->data->isFull[3] = true;
    m->Load();
    EXPECT_TRUE(*m->data == GameData{});
    EXPECT_FALSE(fs::exists(dir)) << "a load must not create anything";
    EXPECT_TRUE(log.entries.empty());

    m->data->isGreenSealed_Key = true;
    m->Save();
    EXPECT_EQ(filesInDir(), std::vector<std::string>{"player.txt"});
    // The expected text is built from defaults with the one flag, which also shows that the
    // isFull[3] set before the load does not reach the file.
    GameData expected;
    expected.isGreenSealed_Key = true;
    EXPECT_EQ(readText(save()), serialized(expected));
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(SaveStoreTest, SaveThenLoadRestoresEveryField) {
    auto m = manager();
    *m->data = variedRecord();
    m->Save();
    *m->data = GameData{};
    m->Load();
    EXPECT_TRUE(*m->data == variedRecord());
    // The comparison above cannot see a lost sign, as -0 equals 0, so the sign bit is checked
    // apart.
    EXPECT_TRUE(std::signbit(m->data->itemPos[5].z));

    // A later run reads the same.
    auto next = manager();
    next->Load();
    EXPECT_TRUE(*next->data == variedRecord());
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(SaveStoreTest, LoadDiscardsUnsavedChangesAndReplacesTheRecordObject) {
    auto m = manager();
    m->data->isClear_m[4] = true;
    m->Save();
    m->data->isClear_m[5] = true;
    // Only the address is kept, for comparison; it must not be followed after Load, which puts
    // another object in its place. Code that uses the record must fetch it from the manager again
    // after a load.
    const GameData* before = m->data.get();
    m->Load();
    EXPECT_NE(m->data.get(), before);
    EXPECT_TRUE(m->data->isClear_m[4]);
    EXPECT_FALSE(m->data->isClear_m[5]);
}

// An ordinary save leaves its sync to the file system's worker; pausing and quitting sync at once.
TEST_F(SaveStoreTest, EachWayOfSavingWritesAtomicallyAndOnlyPauseAndQuitSyncAtOnce) {
    // Each case names an action and the exact steps it must cause. In the two that sync at once,
    // the text is synced before the rename, so that the name never points to a text that is not
    // yet on disk, and the folder after it, so that the rename itself lasts. Resuming must touch
    // nothing.
    struct Case {
        const char* name;
        std::function<void(GameDataManager&)> act;
        std::vector<std::string> steps;
    } cases[] = {
        {"Save",
         [](GameDataManager& m) { m.Save(); },
         {"open player.txt.tmp", "write", "close", "rename player.txt.tmp player.txt",
          "sync later player.txt"}},
        {"pause",
         [](GameDataManager& m) { m.OnApplicationPause(true); },
         {"open player.txt.tmp", "write", "sync", "close", "rename player.txt.tmp player.txt",
          "syncdir " + dir.string()}},
        {"quit",
         [](GameDataManager& m) { m.OnApplicationQuit(); },
         {"open player.txt.tmp", "write", "sync", "close", "rename player.txt.tmp player.txt",
          "syncdir " + dir.string()}},
        {"resume", [](GameDataManager& m) { m.OnApplicationPause(false); }, {}},
    };
    for (const Case& c : cases) {
        fs::remove_all(dir);
        // The folder is made here, so the expected steps hold no mkdir.
        fs::create_directories(dir);
        auto m = manager();
        m->data->getImage[68] = true; // never saved by a caller
        // Drops what was recorded in earlier rounds, so the comparison sees the action alone.
        files->steps.clear();
        c.act(*m);
        EXPECT_EQ(files->steps, c.steps) << c.name;
        if (c.steps.empty()) {
            EXPECT_EQ(filesInDir(), std::vector<std::string>{}) << c.name;
        } else {
            EXPECT_EQ(filesInDir(), std::vector<std::string>{"player.txt"}) << c.name;
            EXPECT_EQ(readText(save()), serialized(*m->data)) << c.name;
        }
    }
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(SaveStoreTest, ASecondManagerRemovesItselfAndLeavesTheFirstInCharge) {
    auto first = manager();
    first->Awake();
    ASSERT_EQ(GameDataManager::instance, first.get());
    first->data->isSc[2] = true;
    {
        // Lives in an inner block so that its destructor has run before the checks below: the end
        // of a removed manager must not clear the instance, which belongs to the first.
        auto second = manager();
        second->Awake();
        EXPECT_TRUE(second->removed());
        EXPECT_EQ(GameDataManager::instance, first.get());
        // A removed manager is a destroyed object: it must not write over the live one's save.
        second->data->isSc[3] = true;
        second->Save();
        second->OnApplicationPause(true);
        second->OnApplicationQuit();
        // The first manager has not saved either, so a file here could only come from the removed
        // one.
        EXPECT_FALSE(fs::exists(save()));
    }
    EXPECT_EQ(GameDataManager::instance, first.get());
    EXPECT_FALSE(first->removed());
    EXPECT_TRUE(first->data->isSc[2]);
    // The live manager clears the shared pointer when it goes. Without that, the pointer would
    // dangle and a manager of a later test would find a first one in charge.
    first.reset();
    EXPECT_EQ(GameDataManager::instance, nullptr);
}

TEST_F(SaveStoreTest, FirstGoodLoadOfEachManagerCopiesTheSaveToTheBackup) {
    GameData a;
    a.isFull[0] = true;
    putSave(serialized(a), save());
    auto m = manager();
    // The backup is made as part of the load, from a save that has just proved readable. That
    // order keeps a damaged save from replacing a good backup.
    m->Load();
    EXPECT_EQ(readText(backup()), serialized(a));
    EXPECT_EQ(filesInDir(), (std::vector<std::string>{"player.txt", "player.txt.bak"}));

    // Later loads of the same run leave the backup alone, so a bad run cannot spoil it.
    m->data->isFull[1] = true;
    m->Save();
    // The steps that follow must hold the read alone, which shows that the manager remembers its
    // backup and does not even compare the files again.
    files->steps.clear();
    m->Load();
    EXPECT_TRUE(m->data->isFull[1]);
    EXPECT_EQ(readText(backup()), serialized(a));
    EXPECT_EQ(files->steps, std::vector<std::string>{"read player.txt"});

    // A new manager takes the backup anew, so the backup moves on to isFull[1], which the run
    // before had saved.
    auto next = manager();
    files->steps.clear();
    next->Load();
    EXPECT_EQ(readText(backup()), serialized(*m->data));
    // The backup is what a damaged save falls back to: it is made to outlast a power cut.
    EXPECT_EQ(files->steps, (std::vector<std::string>{
                                "read player.txt", "open player.txt.bak.tmp", "write", "sync", "close",
                                "rename player.txt.bak.tmp player.txt.bak", "syncdir " + dir.string()}));
    EXPECT_TRUE(log.entries.empty());
}

// Runs six kinds of damage against three states of the backup, 18 rounds in all. Each must keep
// the damaged text aside, load the backup or defaults, and log a single warning that tells both.
TEST_F(SaveStoreTest, DamagedSaveIsKeptAsideAndTheBackupOrDefaultsAreLoaded) {
    GameData good = variedRecord();
    enum class Backup { Good, Missing, Damaged };
    for (const char* name : {"truncated.txt", "not_json.txt", "empty.txt", "array_top.txt",
                             "trailing_garbage.txt", "trailing_nul.txt"}) {
        for (Backup b : {Backup::Good, Backup::Missing, Backup::Damaged}) {
            SCOPED_TRACE(std::string(name) + (b == Backup::Good      ? " with a good backup"
                                              : b == Backup::Missing ? " without backup"
                                                                     : " with a damaged backup"));
            // Without a clean folder the plain corrupt name would be taken from the second round
            // on, and the file would go to a numbered one.
            fs::remove_all(dir);
            log.entries.clear();
            const std::string damaged = fixture(name);
            putSave(damaged, save());
            // The truncated text is also assigned when there is to be no backup, but then it is
            // not written.
            const std::string backupText = b == Backup::Good ? serialized(good) : fixture("truncated.txt");
            if (b != Backup::Missing) writeText(backup(), backupText);

            auto m = manager();
            m->Load();
            EXPECT_TRUE(*m->data == (b == Backup::Good ? good : GameData{}));
            // A good backup is put back in place at once; without one nothing is written until a save.
            EXPECT_EQ(fs::exists(save()), b == Backup::Good);
            if (b == Backup::Good) {
                EXPECT_EQ(readText(save()), serialized(good));
            }
            EXPECT_EQ(readText(corrupt()), damaged) << "the damaged file must be kept byte for byte";
            if (b == Backup::Good) {
                EXPECT_EQ(readText(backup()), backupText) << "a recovery leaves the backup alone";
            }
            if (b == Backup::Damaged) {
                // Kept aside as the save is, so that the next backup taken cannot destroy it.
                EXPECT_FALSE(fs::exists(backup()));
                EXPECT_EQ(readText(dir / ("player.txt.bak.corrupt-" + std::string(kStamp))), backupText);
            }

            // One line in all three states: a damaged backup is kept aside too, but does not add a
            // second warning.
            ASSERT_EQ(log.entries.size(), 1u);
            EXPECT_EQ(log.entries[0].level, LogLevel::Warning);
            const std::string& line = log.entries[0].text;
            EXPECT_NE(line.find(save().string() + " is damaged ("), std::string::npos) << line;
            EXPECT_NE(line.find("kept aside as player.txt.corrupt-" + std::string(kStamp) + ";"),
                      std::string::npos)
                << line;
            EXPECT_NE(line.find(b == Backup::Good ? "; loaded player.txt.bak." : "started from defaults."),
                      std::string::npos)
                << line;

            // The next save puts a whole file back in place.
            m->Save();
            EXPECT_EQ(readText(save()), serialized(*m->data));
        }
    }
}

// A file that is there but that the system will not read (no permission, a failing disk) is no damage:
// nothing moves, nothing is written over it or the backup in that run, and the player is told.
TEST_F(SaveStoreTest, AnUnreadableSaveIsLeftAsItIsAndNeverSavedOver) {
    // The two records differ in isClear_m[0] alone, so the loaded record tells which of the two
    // files it came from.
    GameData older = variedRecord(), newer = variedRecord();
    older.isClear_m[0] = false;
    newer.isClear_m[0] = true;
    // An empty optional means that the file is not there. loads and nextStart differ in each case:
    // the run plays on from the backup or from defaults, while the unread file still holds the
    // progress that the next start must find.
    struct Case {
        const char* name;
        std::optional<std::string> save, backup;
        std::set<std::string> unreadable;
        GameData loads;     // what the run plays on from
        GameData nextStart; // what a start loads once the files read again
    } cases[] = {
        {"the save", serialized(newer), serialized(older), {"player.txt"}, older, newer},
        {"the save, with no backup", serialized(newer), std::nullopt, {"player.txt"}, GameData{}, newer},
        {"the save and its backup",
         serialized(newer),
         serialized(older),
         {"player.txt", "player.txt.bak"},
         GameData{},
         newer},
        {"the backup of a save that is gone",
         std::nullopt,
         serialized(older),
         {"player.txt.bak"},
         GameData{},
         older},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        log.entries.clear();
        fs::create_directories(dir);
        if (c.save) writeText(save(), *c.save);
        if (c.backup) writeText(backup(), *c.backup);
        // Taken before the first load, so that the comparison after all the attempts to save would
        // show a backup, a kept file or a leftover temp file.
        const std::vector<std::string> before = filesInDir();
        files->unreadable = c.unreadable;

        auto m = manager();
        m->Load();
        EXPECT_TRUE(*m->data == c.loads);
        const std::vector<std::string> notices = m->takeNotices();
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_NE(notices[0].find("cannot be read just now (Permission denied)"), std::string::npos)
            << notices[0];
        // With the save and its backup both unreadable this is 2 + 1 = 3 warnings; with one of
        // them it is 2.
        EXPECT_EQ(count(LogLevel::Warning), c.unreadable.size() + 1) << "a retry each, then what was done";
        // Play goes on, and every way of saving is refused with the reason, as on a full disk.
        m->data->isSc[31] = true;
        m->Save();
        m->OnApplicationPause(true);
        // A second load in the middle must not lift the refusal: the quit after it still must not
        // write.
        m->Load();
        m->OnApplicationQuit();
        EXPECT_NE(m->Import(serialized(GameData{})), "");
        // At least one error for each of the three ways of saving; the number is left open upwards
        // because the import may log as well.
        EXPECT_GE(count(LogLevel::Error), 3u);
        EXPECT_NE(log.entries.back().text.find("cannot be read (Permission denied)"), std::string::npos)
            << log.entries.back().text;
        EXPECT_EQ(filesInDir(), before) << "nothing is moved, kept aside or left behind";
        if (c.save) {
            EXPECT_EQ(readText(save()), *c.save);
        }
        if (c.backup) {
            EXPECT_EQ(readText(backup()), *c.backup);
        }

        files->unreadable.clear();
        // A new manager is needed, because the refusal to save belongs to the run in which the
        // read failed.
        auto next = manager();
        next->Load();
        EXPECT_TRUE(*next->data == c.nextStart) << "the progress in the file was never lost";
    }
}

// The same with the real files, where the system is the one that refuses. Root reads every file, so
// there the case is left to the test above.
TEST(SaveStoreOnDisk, ASaveWithoutReadPermissionIsLeftAsItIs) {
    if (::geteuid() == 0) GTEST_SKIP() << "running as root, which reads a file of mode 000 all the same";
    std::string pattern = (fs::temp_directory_path() / "terminus-unreadable-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    const std::string text = serialized(variedRecord());
    writeText(dir / "player.txt", text);
    fs::permissions(dir / "player.txt", fs::perms::none);
    PosixFileSystem files;
    RecordingLog log;
    {
        // No clock is given here, so the stamp in a kept file's name is not known, and the check
        // at the end looks for ".corrupt-" in each name. The block ends the manager before the
        // permissions are put back.
        GameDataManager m(files, log, dir.string());
        m.Load();
        m.Save();
        m.OnApplicationQuit();
    }
    // The test has to read the file itself; without this, readText would return an empty text and
    // the comparison would fail.
    fs::permissions(dir / "player.txt", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(readText(dir / "player.txt"), text);
    EXPECT_FALSE(fs::exists(dir / "player.txt.bak"));
    for (const auto& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().find(".corrupt-"), std::string::npos) << e.path();
    fs::remove_all(dir);
}

// A text that parses but carries little or nothing of a save is no save: `{}` must not start a new game
// over the backup, nor another file's object, nor one whose members are mostly of the wrong type. Old
// saves this game wrote lack only the members added since, and load.
TEST_F(SaveStoreTest, ARecordWithoutMostOfTheSavesMembersIsDamage) {
    // Begins as a full save, so that all the keys are present and only the types are wrong.
    std::string mistyped = serialized(variedRecord());
    // Puts quotes around each flag: the search stops at the colon, ++at steps to the value, and
    // :true becomes :"true". The next search starts at the new quote, where the colon is already
    // behind, so no value is quoted twice and the loop ends. It relies on the serializer writing
    // no space after the colon.
    for (const std::string flag : {"true", "false"})
        for (std::size_t at = 0; (at = mistyped.find(":" + flag, at)) != std::string::npos;)
            mistyped.replace(++at, flag.size(), "\"" + flag + "\"");
    const std::string fewMembers =
        R"({"isFull000":true,"isClear_m3":true,"itemPos000":{"x":-450,"y":-785,"z":0}})";
    // The reason carries the count of usable members. In the last case 71 are left: the 69
    // positions and the 2 camera numbers, which are no flags. A key that is present with a value
    // of the wrong type does not count.
    struct Case {
        const char* name;
        std::string text;
        const char* why;
    } cases[] = {
        {"the empty object", "{}", "none of the 382 members"},
        {"the record of play",
         R"({"best":null,"escapes":0,"game":{"answers":0,"hints":2,"photos":0,"seconds":61}})",
         "none of the 382 members"},
        {"the settings", R"({"howToPlaySeen":true,"sound":true,"volume":0.7})", "none of the 382 members"},
        {"three members", fewMembers, "only 3 of the 382 members"},
        {"every flag a string", mistyped, "only 71 of the 382 members"},
    };
    const GameData good = variedRecord();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        log.entries.clear();
        putSave(c.text, save());
        writeText(backup(), serialized(good));
        auto m = manager();
        m->Load();
        EXPECT_TRUE(*m->data == good) << "the backup is loaded";
        EXPECT_EQ(readText(backup()), serialized(good)) << "and stays the last good state";
        EXPECT_EQ(readText(corrupt()), c.text) << "the file is kept aside";
        ASSERT_FALSE(log.entries.empty());
        EXPECT_NE(log.entries.back().text.find(c.why), std::string::npos) << log.entries.back().text;
        EXPECT_EQ(m->takeNotices().size(), 1u) << "the player is told";
        // A second start does not replace the backup by it either.
        auto next = manager();
        next->Load();
        EXPECT_EQ(readText(backup()), serialized(good));

        // Nor is it taken in by an import.
        log.entries.clear();
        const std::vector<std::string> before = filesInDir();
        std::string why = next->Import(c.text);
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
        EXPECT_EQ(filesInDir(), before);
        EXPECT_TRUE(*next->data == good);
    }
    // The oldest save this game wrote, before the answers were counted, has 313 of them.
    putSave(fixture("old_save.txt"), save());
    auto m = manager();
    m->Load();
    EXPECT_TRUE(m->data->isClear_m[3]);
    // The plain corrupt name is still taken by the last round, so if the old save were treated as
    // damage it would be kept as "-1".
    EXPECT_FALSE(fs::exists(corrupt("-1")));
}

TEST_F(SaveStoreTest, AReadThatFailsOnceIsTriedAgainAndTheSaveStaysInPlace) {
    putSave(serialized(variedRecord()), save());
    // One failure only, so the retry within the same load succeeds. The single warning below tells
    // of the retry.
    files->failReadsLeft = 1;
    auto m = manager();
    m->Load();
    EXPECT_TRUE(*m->data == variedRecord()) << "the player keeps the progress of the save";
    EXPECT_FALSE(fs::exists(corrupt()));
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].level, LogLevel::Warning);
}

TEST_F(SaveStoreTest, DamagedSavesInTheSameSecondGetNumberedNames) {
    for (int round = 0; round < 3; ++round) {
        putSave(std::string("damaged ") + char('a' + round), save());
        // A new manager each round, gone at the end of the statement. There is no backup, so the
        // folder has no save after the load and the next round can put its own.
        manager()->Load();
    }
    EXPECT_EQ(readText(corrupt()), "damaged a");
    EXPECT_EQ(readText(corrupt("-1")), "damaged b");
    EXPECT_EQ(readText(corrupt("-2")), "damaged c");
    EXPECT_NE(log.entries.back().text.find("kept aside as player.txt.corrupt-" + std::string(kStamp) + "-2;"),
              std::string::npos)
        << log.entries.back().text;
}

TEST_F(SaveStoreTest, MemberOfTheWrongTypeKeepsItsDefaultAndTheRestLoads) {
    GameData expected;
    // These two values are not defaults, so they show that the members after the bad one are still
    // read.
    expected.isFull[1] = true;
    expected.itemPos[2] = {1, 2, 3};
    std::string text = serialized(expected);
    // 17 is the length of "isFull000":false with its quotes. The default of the member is false,
    // so the expected record stays the same. If the serializer wrote the key in another way, find
    // would return npos and replace would throw, so the test cannot pass without the change.
    text.replace(text.find("\"isFull000\":false"), 17, "\"isFull000\":\"yes\"");
    putSave(text, save());
    auto m = manager();
    m->Load();
    EXPECT_TRUE(*m->data == expected);
    EXPECT_EQ(filesInDir(), (std::vector<std::string>{"player.txt", "player.txt.bak"}));
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].level, LogLevel::Warning);
    EXPECT_NE(log.entries[0].text.find(save().string()), std::string::npos) << log.entries[0].text;
    EXPECT_NE(log.entries[0].text.find("isFull000"), std::string::npos) << log.entries[0].text;
}

TEST_F(SaveStoreTest, OldAndForeignKeysLoadAndVanishAtTheNextSave) {
    for (const char* name : {"old_save.txt", "unknown_keys.txt"}) {
        SCOPED_TRACE(name);
        putSave(fixture(name), save());
        auto m = manager();
        m->Load();
        EXPECT_TRUE(m->data->isFull[0]);
        EXPECT_TRUE(m->data->isClear_m[3]);
        EXPECT_EQ(m->data->itemPos[0], (Vec3{-450, -785, 0}));
        EXPECT_FALSE(m->data->isRewardCheck[0]);
        m->Save();
        // Equality with the serialized record shows that keys the game does not know are not
        // carried over into the new file.
        EXPECT_EQ(readText(save()), serialized(*m->data));
        // The message is evaluated only when the expectation fails, and then the log has an entry,
        // so front() is not called on an empty log.
        EXPECT_TRUE(log.entries.empty()) << log.entries.front().text;
    }
}

TEST_F(SaveStoreTest, FailedSaveKeepsThePreviousSaveWholeAndIsLogged) {
    using Step = FaultyFileSystem::Step;
    // Sync and SyncDirectory occur only with durable set, because an ordinary save does neither
    // itself. With SyncDirectory the rename has already been done, so the new text is in place
    // although an error is reported.
    struct Case {
        Step step;
        bool durable;
        const char* reason;
        bool replaced; // the folder sync comes after the rename
    } cases[] = {
        {Step::MakeDirectories, false, "Read-only file system", false},
        {Step::Open, false, "Permission denied", false},
        {Step::Write, false, "No space left on device", false},
        {Step::Write, true, "No space left on device", false},
        {Step::Sync, true, "cannot fsync", false},
        {Step::Close, false, "cannot close", false},
        {Step::Rename, false, "Device busy", false},
        {Step::Rename, true, "Device busy", false},
        {Step::SyncDirectory, true, "cannot fsync folder", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "failing step " << int(c.step) << (c.durable ? ", durable" : ""));
        fs::remove_all(dir);
        log.entries.clear();
        auto m = manager();
        *m->data = variedRecord();
        // The folder is made only when it is missing, so this failure can be reached only before
        // the first save.
        if (c.step == Step::MakeDirectories) {
            // Nothing saved yet, so there is nothing to keep.
            ASSERT_FALSE(fs::exists(dir));
        } else {
            m->Save();
        }
        const std::string before = fs::exists(save()) ? readText(save()) : "";

        // False in variedRecord, since 0 % 6 is not 5, so the failed save differs from the one
        // before and the two can be told apart on disk.
        m->data->isRewardCheck[0] = true;
        files->failing = c.step;
        if (c.durable)
            m->OnApplicationPause(true);
        else
            m->Save();
        files->failing = Step::None;

        // Three outcomes: the new text, the old text, or no file at all when even the folder could
        // not be made.
        if (c.replaced)
            EXPECT_EQ(readText(save()), serialized(*m->data));
        else if (c.step != Step::MakeDirectories)
            EXPECT_EQ(readText(save()), before);
        else
            EXPECT_FALSE(fs::exists(save()));
        ASSERT_EQ(log.entries.size(), 1u);
        EXPECT_EQ(log.entries[0].level, LogLevel::Error);
        EXPECT_NE(log.entries[0].text.find(save().string()), std::string::npos) << log.entries[0].text;
        EXPECT_NE(log.entries[0].text.find(c.reason), std::string::npos) << log.entries[0].text;
        EXPECT_TRUE(m->data->isRewardCheck[0]) << "the record in memory is untouched";

        // Whatever the failure left behind, the next save goes through.
        m->Save();
        EXPECT_EQ(readText(save()), serialized(*m->data));
        EXPECT_EQ(count(LogLevel::Error), 1u);
    }
}

TEST_F(SaveStoreTest, FailedBackupIsLoggedAndTriedAgainAtTheNextLoad) {
    putSave(serialized(variedRecord()), save());
    auto m = manager();
    // The save itself is only read by this load, so the rename that fails is the one that puts the
    // backup in place.
    files->failing = FaultyFileSystem::Step::Rename;
    m->Load();
    files->failing = FaultyFileSystem::Step::None;
    EXPECT_TRUE(*m->data == variedRecord());
    EXPECT_FALSE(fs::exists(backup()));
    ASSERT_EQ(count(LogLevel::Error), 1u);
    EXPECT_NE(log.entries[0].text.find("player.txt.bak"), std::string::npos) << log.entries[0].text;
    // The same manager tries again, so a backup counts as taken only once it has succeeded; a
    // manager that had taken one would leave it alone.
    m->Load();
    EXPECT_EQ(readText(backup()), serialized(variedRecord()));
}

// An imported file is read as a load reads the save: whatever a load would keep aside is refused, and
// then the save on disk, its backup and the record in memory are exactly as they were.
TEST_F(SaveStoreTest, ImportRefusesWhatALoadTakesForDamageAndChangesNothing) {
    // An empty reason means that some message must come back, with its wording left open.
    struct Case {
        std::string name, text, reason;
    } cases[] = {
        {"truncated.txt", fixture("truncated.txt"), ""},
        {"not_json.txt", fixture("not_json.txt"), ""},
        {"empty.txt", fixture("empty.txt"), "the file is empty"},
        {"array_top.txt", fixture("array_top.txt"), ""},
        {"trailing_garbage.txt", fixture("trailing_garbage.txt"), ""},
        {"over the size cap", "{" + std::string(GameDataManager::kSaveSizeLimit, ' ') + "}",
         "larger than 1 MiB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        log.entries.clear();
        putSave(serialized(variedRecord()), save());
        auto m = manager();
        m->Load();
        const std::vector<std::string> before = filesInDir();
        // This backup was made by the load just above, so it holds the same text as the save.
        const std::string backupBefore = readText(backup());
        // Makes the record in memory differ from the one on disk. Otherwise an import that failed
        // and then reloaded the save would go unnoticed.
        m->data->isClear_m[0] = !m->data->isClear_m[0]; // played on since the load, not yet saved
        const GameData playing = *m->data;

        std::string why = m->Import(c.text);
        EXPECT_FALSE(why.empty());
        if (!c.reason.empty()) {
            EXPECT_NE(why.find(c.reason), std::string::npos) << why;
        }
        EXPECT_TRUE(*m->data == playing) << "the game goes on as it was";
        EXPECT_EQ(readText(save()), serialized(variedRecord()));
        EXPECT_EQ(readText(backup()), backupBefore);
        EXPECT_EQ(filesInDir(), before) << "nothing is kept aside or left behind";
    }
}

TEST_F(SaveStoreTest, ImportWritesTheRecordItReadDurablyAndLoadsIt) {
    putSave(serialized(GameData{}), save());
    auto m = manager();
    // Between beginEvent and endEvent a save is held back. The import comes while one is waiting,
    // and must discard it, or endEvent would write the old game over the imported one.
    m->beginEvent();
    m->Load();
    m->data->isFull[7] = true;
    m->Save(); // waiting for the end of the event: the replaced game's, never to be written
    // The load above synced a backup, which would spoil the counts of sync steps below.
    files->steps.clear();

    // A save from another device, with a member of the wrong type and one this build does not know.
    GameData brought = variedRecord();
    std::string text = serialized(brought);
    // Inserted right after the opening brace, so isFull000 stands in the text twice: first as the
    // string, then as the serializer wrote it, with false.
    text.insert(1, R"("isFull000":"yes","fromANewerBuild":[1,2],)");
    brought.isFull[0] = false;
    EXPECT_EQ(m->Import(text), "");
    m->endEvent();

    EXPECT_TRUE(*m->data == brought);
    EXPECT_EQ(readText(save()), serialized(brought)) << "the record as the game reads it, in its own writing";
    // The save it replaced is kept first, so that an import can be undone by hand; both are synced.
    const fs::path before = dir / ("player.txt.before-import-" + std::string(kStamp));
    EXPECT_EQ(readText(before), serialized(GameData{}));
    // One sync for the copy of the replaced save and one for the imported record, and so with the
    // folder syncs.
    EXPECT_EQ(std::count(files->steps.begin(), files->steps.end(), "sync"), 2);
    EXPECT_EQ(std::count(files->steps.begin(), files->steps.end(), "syncdir " + dir.string()), 2);
    // The copy must be in place before the save is replaced, or a stop between the two would lose
    // the old save. If the step of the copy were missing, find would return the end and the
    // comparison would fail.
    EXPECT_LT(std::find(files->steps.begin(), files->steps.end(),
                        "rename player.txt.before-import-" + std::string(kStamp) + ".tmp " +
                            "player.txt.before-import-" + std::string(kStamp)),
              std::find(files->steps.begin(), files->steps.end(), "rename player.txt.tmp player.txt"));
    ASSERT_EQ(count(LogLevel::Warning), 1u);
    EXPECT_NE(log.entries[0].text.find("isFull000"), std::string::npos) << log.entries[0].text;
    // The entry about the copy is no warning, as only one warning is counted above: replacing the
    // save is what the player asked for.
    EXPECT_NE(log.entries[1].text.find("kept as " + before.string()), std::string::npos)
        << log.entries[1].text;

    // A failed write refuses the import too, and leaves the save as it was.
    files->failing = FaultyFileSystem::Step::Rename;
    std::string why = m->Import(serialized(GameData{}));
    EXPECT_NE(why.find("could not be written"), std::string::npos) << why;
    EXPECT_TRUE(*m->data == brought);
    files->failing = FaultyFileSystem::Step::None;
    EXPECT_EQ(readText(save()), serialized(brought));
    EXPECT_FALSE(fs::exists(dir / ("player.txt.before-import-" + std::string(kStamp) + "-1")))
        << "nothing is kept of an import that did not happen";

    // A second import in the same second keeps the save before it under a name of its own.
    EXPECT_EQ(m->Import(serialized(variedRecord())), "");
    EXPECT_EQ(readText(dir / ("player.txt.before-import-" + std::string(kStamp) + "-1")),
              serialized(brought));
}

// Beyond `ulimit -f` the system sends SIGXFSZ, which would end the game without a word: the write must
// fail instead, and be told as any failed write is. In a process of its own, for the limit.
TEST(SaveStoreOnDisk, AWriteOverTheFileSizeLimitFailsAndIsTold) {
    // Makes the child process run this test again from the top instead of going on from a fork, so
    // it must be set before EXPECT_EXIT.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::string pattern = (fs::temp_directory_path() / "terminus-fsize-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    auto saveOverTheLimit = [&] {
        PosixFileSystem files;
        RecordingLog log;
        GameDataManager m(files, log, dir.string());
        // Both the soft and the hard limit are lowered, and an ordinary process cannot raise the
        // hard one again, so this must not happen in the process that runs the other tests. 4096
        // is less than half of a save, so the write hits the limit partway.
        const rlimit limit{4096, 4096}; // a save is about 9 kB
        setrlimit(RLIMIT_FSIZE, &limit);
        *m.data = variedRecord();
        m.Save();
        const std::vector<std::string> notices = m.takeNotices();
        // The failure must reach both the log, as its last entry, and the player, as the only
        // notice, each with the system's reason.
        const bool told = !log.entries.empty() && log.entries.back().level == LogLevel::Error &&
                          log.entries.back().text.find("File too large") != std::string::npos &&
                          notices.size() == 1 && notices[0].find("File too large") != std::string::npos;
        // The exit code is all that the parent sees: 0 if the failure was told and no save
        // appeared under the real name. A child ended by the signal has no exit code of 0, so that
        // case fails too.
        std::exit(told && !fs::exists(dir / "player.txt") ? 0 : 1);
    };
    EXPECT_EXIT(saveOverTheLimit(), ::testing::ExitedWithCode(0), "");
    fs::remove_all(dir);
}

} // namespace
} // namespace terminus
