// Recovery never destroys the last good state: a start-up on a damaged save is killed at every step it
// takes on disk (and at every pair of steps over two starts), a disk fills up under it, hostile files lie
// where the save is looked for, and after each the next start still has the backup's progress.

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "automation/script.hpp"
#include "game/save_notice.hpp"
#include "platform/services.hpp"
#include "state/game_data_manager.hpp"
#include "support/game_fixture.hpp"

namespace terminus {
namespace {

namespace fs = std::filesystem;

// The text stops inside the value `true`, so it is not valid JSON and cannot be taken for a record
// that merely lacks some fields.
constexpr const char* kDamaged = "{\"isClear_m0\":tr";

// A missing file gives an empty text, the same as an empty file; a test that must tell the two
// apart has to ask `fs::exists`.
std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The temporary stream is closed at the end of the statement, so the text is in the file before
// the next line runs. An existing file is cut to the new text, and a link is followed.
void writeText(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

// Sets values in several kinds of field, so a recovery that lost one of them would compare
// unequal. The view is set away from 0 because `start` puts it to 0, which is why `sameProgress`
// leaves it out.
GameData progress() {
    GameData d;
    d.getImage[0] = d.getImage[3] = true;
    d.isFull[0] = d.isFull[1] = true;
    d.itemPos[0] = {-300, 0, 0};
    d.itemPos[3] = {-100, 0, 0};
    d.isClear_m[0] = d.isClear_m[4] = true;
    d.isSc[2] = true;
    d.isRewardCheck[7] = true;
    d.before_cameraXpos = -1700;
    d.before_cameraYpos = -3400;
    return d;
}

std::string text(const GameData& d) {
    std::string s;
    serializeGameData(d, s);
    return s;
}

// Progress is everything but the remembered view, which every start-up sets to the title.
bool sameProgress(GameData a, const GameData& b) {
    // `a` is a copy, so taking over b's view changes no record of the caller's and leaves the
    // comparison to the remaining fields.
    a.before_cameraXpos = b.before_cameraXpos;
    a.before_cameraYpos = b.before_cameraYpos;
    return a == b;
}

// The process dies at the Nth change it makes on disk: an exception stands for the kill, and what the
// disk holds at that moment is all that the next start finds. A write dies half way through.
struct Killed {};

// Counts the changes made through it and throws at the chosen one. Each override counts before it
// calls the real operation, so a kill at a create, rename or remove leaves the disk as it was
// before that step. Reading is not counted, and neither is making folders.
class DyingFileSystem : public PosixFileSystem {
public:
    // Counted from 1: `step` raises `steps` before it compares, so 0 never matches.
    int dieAt = 0; // 0: never
    int steps = 0;
    // Creating, renaming and removing still work; only the writing of data is refused.
    bool diskFull = false; // every write fails as on a full disk

    std::unique_ptr<WritableFile> createNew(const std::string& path, FileResult& error) override {
        step();
        auto file = PosixFileSystem::createNew(path, error);
        // When the real create fails there is nothing to wrap; the caller gets null and the
        // `error` that the real call filled in.
        return file ? std::make_unique<File>(*this, std::move(file)) : nullptr;
    }
    FileResult rename(const std::string& from, const std::string& to) override {
        step();
        return PosixFileSystem::rename(from, to);
    }
    FileResult remove(const std::string& path) override {
        step();
        return PosixFileSystem::remove(path);
    }
    FileResult syncDirectory(const std::string& dir) override {
        step();
        return PosixFileSystem::syncDirectory(dir);
    }

private:
    void step() {
        // The test is for equality, so after the throw the count goes past `dieAt` and later steps
        // go through. Clean-up that touches the disk while the exception unwinds therefore cannot
        // throw a second one, which would end the test program.
        if (++steps == dieAt) throw Killed{};
    }
    // Shares the owner's counter, so the steps of a file and those of the folder form one
    // sequence. It holds a reference and must not outlive the file system.
    class File : public WritableFile {
    public:
        File(DyingFileSystem& owner, std::unique_ptr<WritableFile> real)
            : owner_(owner), real_(std::move(real)) {}
        FileResult write(std::string_view data) override {
            // Returns before `step`, so a write refused by the full disk is not counted.
            if (owner_.diskFull) return FileResult::failure("cannot write: No space left on device");
            // Looks one step ahead, because `step` throws before the full write below. With
            // `dieAt` 3, `steps` 2 and 100 bytes to write, 50 bytes reach the file, then `step`
            // makes the count 3 and throws.
            if (owner_.steps + 1 == owner_.dieAt) real_->write(data.substr(0, data.size() / 2));
            owner_.step();
            return real_->write(data);
        }
        FileResult sync() override {
            owner_.step();
            return real_->sync();
        }
        FileResult close() override {
            owner_.step();
            return real_->close();
        }

    private:
        DyingFileSystem& owner_;
        std::unique_ptr<WritableFile> real_;
    };
};

// One file system, log and stamp counter serve all the starts of a test, while each start gets a
// new manager. What passes from one start to the next is thus the folder, as after a real restart.
struct SaveRecovery : ::testing::Test {
    fs::path dir;
    DyingFileSystem files;
    RecordingLog log;
    int stamps = 0;

    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "terminus-recovery-XXXXXX").string();
        // `mkdtemp` puts the chosen name into the buffer itself, so `dir` can be taken from
        // `pattern` only after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    // `remove_all` deletes links without following them, so the links that tests plant cost
    // nothing outside the folder. A folder already gone is no error.
    void TearDown() override { fs::remove_all(dir); }

    // A new time each start, as a phone's restarts are seconds apart.
    std::unique_ptr<GameDataManager> manager() {
        // The counter moves on at each reading of the clock and `reset` leaves it alone, so no
        // stamp comes twice in a test. Starting at 100000 keeps the number six digits wide.
        return std::make_unique<GameDataManager>(files, log, dir.string(), [this] {
            return "20261224T" + std::to_string(100000 + stamps++) + "Z";
        });
    }

    // What the game's start-up does with the store: load, save the title view, load again, write the
    // item box back. Returns the record the game plays on, or nothing when the start was killed.
    std::optional<GameData> start(int dieAt) {
        files.dieAt = dieAt;
        // The count begins anew with each start and before the manager is built, so step N means
        // the Nth change of this start.
        files.steps = 0;
        auto m = manager();
        try {
            m->Load();
            m->data->before_cameraXpos = m->data->before_cameraYpos = 0;
            m->Save();
            m->Load();
            m->Save();
        } catch (const Killed&) {
            // `m` was declared outside the `try`, so it is destroyed on this return. The count has
            // already reached `dieAt`, so nothing it does to the disk then can throw `Killed`
            // again.
            return std::nullopt;
        }
        // A start may finish in fewer steps than `dieAt`. Clearing it keeps the unused kill from
        // going off later, in the manager's destructor or in the test's own use of `files`.
        files.dieAt = 0;
        return *m->data;
    }

    // An empty `save` means no player.txt at all; a test that wants an empty file writes it
    // afterwards. For the backup, `nullopt` means none, and an empty text would make an empty
    // file.
    void reset(const std::string& save, const std::optional<std::string>& backup) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        if (!save.empty()) writeText(dir / "player.txt", save);
        if (backup) writeText(dir / "player.txt.bak", *backup);
    }

    // Every text that lies in the folder, under any name.
    std::vector<std::string> contents() const {
        // Lets a test find a damaged text that was set aside without knowing the stamp in its new
        // name.
        std::vector<std::string> all;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.is_regular_file()) all.push_back(readText(e.path()));
        return all;
    }
};

TEST_F(SaveRecovery, AKillAtAnyStepOfARecoveryOrOfTheStartAfterItKeepsTheBackupsProgress) {
    const GameData good = progress();
    struct Case {
        const char* name;
        std::string save;
    } cases[] = {{"a damaged save", kDamaged}, {"an empty save", ""}, {"no save (a recovery cut short)", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last two cases have the same empty text, so the name decides whether player.txt is
        // absent or present with no bytes.
        const bool missing = std::string(c.name).starts_with("no save");
        // How many steps an uninterrupted start takes, and so where the kills can land.
        reset(missing ? "" : c.save, text(good));
        // `reset` takes an empty text for no file, so the empty save has to be put there by hand.
        if (!missing && c.save.empty()) writeText(dir / "player.txt", "");
        ASSERT_TRUE(start(0));
        const int stepsOfAStart = files.steps;
        // Keeps the loops below from passing without having tried anything.
        ASSERT_GT(stepsOfAStart, 4);

        // With N steps this makes N * (N + 1) rounds, as `second` also takes the value 0 for no
        // second kill: 20 steps would give 420 rounds. Each one rebuilds the folder, so the kills
        // of one round do not affect another.
        for (int first = 1; first <= stepsOfAStart; ++first) {
            for (int second = 0; second <= stepsOfAStart; ++second) {
                SCOPED_TRACE("killed at step " + std::to_string(first) + ", then at step " +
                             std::to_string(second));
                reset(missing ? "" : c.save, text(good));
                if (!missing && c.save.empty()) writeText(dir / "player.txt", "");
                start(first);
                // This start finds a recovery partly done and may need fewer steps than `second`;
                // it then runs to its end, which is a valid round too.
                if (second > 0) start(second);
                std::optional<GameData> played = start(0);
                ASSERT_TRUE(played);
                ASSERT_TRUE(sameProgress(*played, good))
                    << "the start after the kills lost the backup's progress";
                // And the start after that one, on what it left.
                played = start(0);
                // The first full start may have rewritten both save and backup, so the progress
                // must also survive being read from those.
                ASSERT_TRUE(played && sameProgress(*played, good));
                if (!missing) {
                    const auto all = contents();
                    // For the empty save this looks for a file with no bytes.
                    EXPECT_NE(std::find(all.begin(), all.end(), c.save), all.end())
                        << "the damaged save must be kept aside, not destroyed";
                }
            }
        }
    }
}

TEST_F(SaveRecovery, WithBothFilesDamagedAKillAnywhereDestroysNeitherAndTheGameStartsFresh) {
    // Cut at 200 characters, the text begins like a real record but lacks its closing brace.
    const std::string damagedBackup = text(progress()).substr(0, 200);
    reset(kDamaged, damagedBackup);
    ASSERT_TRUE(start(0));
    const int stepsOfAStart = files.steps;
    for (int first = 1; first <= stepsOfAStart; ++first) {
        SCOPED_TRACE("killed at step " + std::to_string(first));
        reset(kDamaged, damagedBackup);
        start(first);
        std::optional<GameData> played = start(0);
        ASSERT_TRUE(played);
        // Compared with a default record: nothing from the readable beginning of either damaged
        // file may slip into the new game.
        EXPECT_TRUE(sameProgress(*played, GameData{}));
        const auto all = contents();
        EXPECT_NE(std::find(all.begin(), all.end(), std::string(kDamaged)), all.end());
        EXPECT_NE(std::find(all.begin(), all.end(), damagedBackup), all.end())
            << "a damaged backup is kept aside as a damaged save is";
        EXPECT_TRUE(fs::exists(dir / "player.txt.bak")) << "the fresh game has a backup of its own again";
    }
}

TEST_F(SaveRecovery, AFullDiskKeepsTheBackupsProgressInPlayAndOnDiskUntilThereIsRoomAgain) {
    const GameData good = progress();
    reset(kDamaged, text(good));
    files.diskFull = true;
    // Driven by hand instead of through `start`, because the test needs the same manager
    // afterwards for its notices and the quit.
    auto m = manager();
    m->Load();
    m->data->before_cameraXpos = m->data->before_cameraYpos = 0;
    m->Save();
    m->Load(); // the start-up's second load finds no save written
    m->Save();
    EXPECT_TRUE(sameProgress(*m->data, good)) << "the player plays on with the backup's progress";
    EXPECT_EQ(readText(dir / "player.txt.bak"), text(good)) << "the backup is untouched";
    // The notice gives the reason without the words "cannot write: " that stand before it in the
    // file system's error.
    const auto notices = m->takeNotices();
    EXPECT_TRUE(std::any_of(notices.begin(), notices.end(), [](const std::string& n) {
        return n.find("could not be saved (No space left on device)") != std::string::npos;
    }));
    // A quit with the disk still full, then a start with room again.
    m->OnApplicationQuit();
    // The manager goes while the disk is still full, so nothing it might write on its way out can
    // succeed and hide a loss.
    m.reset();
    files.diskFull = false;
    std::optional<GameData> played = start(0);
    ASSERT_TRUE(played);
    EXPECT_TRUE(sameProgress(*played, good));
    EXPECT_EQ(readText(dir / "player.txt"), text(*played));
}

TEST_F(SaveRecovery, HostileFilesAtTheSavesNameAreDamageAndNeverBlockOrExhaustTheStart) {
    const GameData good = progress();
    struct Case {
        const char* name;
        // A failed ASSERT in one of these functions returns from that function only. The test is
        // marked as failed, but the loop still goes on with the case.
        std::function<void(const fs::path&)> plant;
    } cases[] = {
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }},
        {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }},
        {"a 3 GB sparse file",
         [](const fs::path& p) {
             int fd = ::open(p.c_str(), O_WRONLY | O_CREAT, 0644);
             ASSERT_GE(fd, 0);
             // `ftruncate` sets the length without storing data, so the file takes hardly any
             // room. The cast comes before the shift because 3 << 30 is 3221225472, too large for
             // a 32-bit int.
             ASSERT_EQ(::ftruncate(fd, off_t(3) << 30), 0);
             ::close(fd);
         }},
        {"a file just over the cap",
         [](const fs::path& p) { writeText(p, std::string(GameDataManager::kSaveSizeLimit + 1, ' ')); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Leaves the name player.txt free, which `mkfifo` and the creation of the link need.
        reset("", text(good));
        c.plant(dir / "player.txt");
        // Old entries must go, since the checks below take entry 0 as the first thing this start
        // reported.
        log.entries.clear();
        std::optional<GameData> played = start(0);
        ASSERT_TRUE(played);
        EXPECT_TRUE(sameProgress(*played, good));
        // `symlink_status` looks at the entry itself; a check that followed links would also
        // accept a link to some regular file.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / "player.txt")))
            << "a real save is back in place";
        ASSERT_FALSE(log.entries.empty());
        EXPECT_NE(log.entries[0].text.find("is damaged ("), std::string::npos) << log.entries[0].text;
        EXPECT_NE(log.entries[0].text.find("kept aside as player.txt.corrupt-"), std::string::npos);
    }
}

TEST_F(SaveRecovery, LinksPlantedAtTheTempNamesAreNeverWrittenThrough) {
    const fs::path target = dir / "precious.txt";
    for (const char* name : {"player.txt.tmp", "player.txt.bak.tmp"}) {
        SCOPED_TRACE(name);
        reset(text(progress()), std::nullopt);
        // The target lies inside the folder that `reset` empties, so it is written anew in each
        // round.
        writeText(target, "precious");
        fs::create_symlink(target, dir / name);
        // The second link sits at the same name followed by the process id and 0, such as
        // player.txt.tmp-4242-0. The store runs inside the test process, so `getpid` gives the id
        // it would see as well.
        fs::create_symlink(target, dir / (std::string(name) + "-" + std::to_string(::getpid()) + "-0"));
        ASSERT_TRUE(start(0));
        EXPECT_EQ(readText(target), "precious");
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / "player.txt")));
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / "player.txt.bak")));
        for (const auto& e : fs::directory_iterator(dir))
            EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos)
                << "a stray is swept up: " << e.path();
    }
    // The primitive itself: a new file never goes through a link, even one that points nowhere.
    fs::create_symlink(dir / "nowhere", dir / "dangling");
    FileResult error;
    // The link itself counts as an existing entry, although its target does not exist, so the
    // answer is `Exists`. Had the create gone through the link, "nowhere" would now be there.
    EXPECT_EQ(PosixFileSystem().createNew((dir / "dangling").string(), error), nullptr);
    EXPECT_EQ(error.kind, FileResult::Kind::Exists);
    EXPECT_FALSE(fs::exists(dir / "nowhere"));
    // A link at the file's own name is replaced, not followed.
    writeText(target, "precious");
    fs::create_symlink(target, dir / "shot.png");
    ASSERT_TRUE(replaceFile(files, dir.string(), "shot.png", "picture"));
    EXPECT_EQ(readText(target), "precious");
    EXPECT_EQ(readText(dir / "shot.png"), "picture");
}

TEST_F(SaveRecovery, TheBrowserKeepsOnlyTheNewestDamagedFiles) {
    const GameData good = progress();
    // Each round leaves a differently marked damaged text: the bare one, then 1 to 4 at its end.
    // Five are set aside and three may stay, so 2, 3 and 4 must be left.
    for (int n = 0; n < 5; ++n) {
        if (n == 0)
            reset(kDamaged, text(good));
        else
            writeText(dir / "player.txt", kDamaged + std::to_string(n));
        auto m = manager();
        // Set before `Load`, the call that sets the damaged file aside, and on each manager, since
        // every round builds a new one.
        m->setDamagedFilesKept(3);
        m->Load();
    }
    std::vector<std::string> kept;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().starts_with("player.txt.corrupt-"))
            kept.push_back(readText(e.path()));
    // A folder is listed in no fixed order, so the texts are sorted before they are compared.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{kDamaged + std::string("2"), kDamaged + std::string("3"),
                                              kDamaged + std::string("4")}));
}

TEST_F(SaveRecovery, OneGameAtATimeOnADataFolder) {
    std::string why;
    bool busy = false;
    auto first = FolderLock::acquire(dir.string(), why, &busy);
    ASSERT_NE(first, nullptr) << why;
    // The second request comes from the same process, so the lock has to keep out a second holder
    // here too and not just another process.
    EXPECT_EQ(FolderLock::acquire(dir.string(), why, &busy), nullptr);
    EXPECT_TRUE(busy);
    EXPECT_NE(why.find("another game is running on " + dir.string()), std::string::npos) << why;

    // A script on a folder that a game holds stops before it touches anything.
    ScriptOptions options;
    options.dataDirectory = dir.string();
    std::ostringstream out, err;
    EXPECT_EQ(runScriptText("wait 1\n", "busy.tscript", options, out, err), kScriptError);
    EXPECT_NE(err.str().find("another game is running on"), std::string::npos) << err.str();
    // The script was refused before a game could start and write its first save.
    EXPECT_FALSE(fs::exists(dir / "player.txt"));

    first.reset();
    // The new lock is a temporary and is released again at the end of this statement.
    EXPECT_NE(FolderLock::acquire(dir.string(), why, &busy), nullptr) << "the lock goes with its holder";
}

// Nothing planted at `terminus.lock` lets a second game in: the lock is on the folder itself.
TEST_F(SaveRecovery, APlantedLockFileLetsNoSecondGameIn) {
    struct Case {
        const char* name;
        std::function<void()> plant;
    } cases[] = {
        {"a folder", [&] { fs::create_directories(dir / "terminus.lock" / "inside"); }},
        {"a link to nowhere", [&] { fs::create_symlink(dir / "gone", dir / "terminus.lock"); }},
        {"a link to a folder", [&] { fs::create_directory_symlink("/", dir / "terminus.lock"); }},
        {"a file nobody may open",
         [&] {
             writeText(dir / "terminus.lock", "");
             fs::permissions(dir / "terminus.lock", fs::perms::none);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets a newly made folder, so nothing planted for one is there for the next.
        fs::remove_all(dir);
        fs::create_directories(dir);
        c.plant();
        std::string why;
        bool busy = false;
        auto first = FolderLock::acquire(dir.string(), why, &busy);
        ASSERT_NE(first, nullptr) << why;
        EXPECT_EQ(FolderLock::acquire(dir.string(), why, &busy), nullptr);
        EXPECT_TRUE(busy) << why;
        ScriptOptions options;
        options.dataDirectory = dir.string();
        std::ostringstream out, err;
        EXPECT_EQ(runScriptText("wait 1\n", "second.tscript", options, out, err), kScriptError);
        EXPECT_NE(err.str().find("another game is running on"), std::string::npos) << err.str();
        EXPECT_FALSE(fs::exists(dir / "player.txt"));
        // Released before the folder is deleted, so no lock is held on a folder that is gone when
        // the next round makes its own.
        first.reset();
        fs::remove_all(dir);
    }
}

// A folder that cannot be locked is no place to play: two games there could not be kept apart.
TEST_F(SaveRecovery, AFolderThatCannotBeLockedIsRefused) {
    fs::create_directories(dir);
    // No folder can be made below a plain file, whatever rights the user has; permissions alone
    // would not stop root.
    writeText(dir / "plain", "a file where the data folder would be");
    ScriptOptions options;
    options.dataDirectory = (dir / "plain" / "data").string();
    std::ostringstream out, err;
    EXPECT_EQ(runScriptText("wait 1\n", "unlockable.tscript", options, out, err), kScriptError);
    EXPECT_NE(err.str().find("a game plays only on a data folder it can lock"), std::string::npos)
        << err.str();
}

// A member nested a million deep is skipped by the game's readers and shown cut short by the driver's
// `print`: neither may run out of stack on it.
TEST_F(SaveRecovery, DeeplyNestedUnknownMembersAreReadAndPrintedWithoutExhaustingTheStack) {
    // Balanced brackets, so the text stays valid JSON: depth 3 gives [[[]]].
    auto nested = [](std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    fs::create_directories(dir);
    std::string save = text(progress());
    // Goes in just before the record's closing brace, as its last member. It adds a million
    // characters, and the whole must stay under `kSaveSizeLimit`, or the save would be refused for
    // its size and not tested for its depth.
    save.insert(save.size() - 1, ",\"deep\":" + nested(500000));
    writeText(dir / "player.txt", save);
    writeText(dir / "stats.txt", "{\"escapes\":2,\"deep\":" + nested(30000) + "}");
    writeText(dir / "settings.txt", "{\"sound\":false,\"deep\":" + nested(8000) + "}");
    ScriptOptions options;
    options.dataDirectory = dir.string();
    std::ostringstream out, err;
    EXPECT_EQ(runScriptText("print save\nprint stats\n", "deep.tscript", options, out, err), 0) << err.str();
    // `progress` sets this flag, so seeing it true shows that the save was read and not replaced
    // by a new game.
    EXPECT_NE(out.str().find("\"isClear_m4\":true"), std::string::npos) << "the save loaded as it was";
    EXPECT_NE(out.str().find("\"escapes\":2"), std::string::npos);
    EXPECT_NE(out.str().find("nested deeper than 32 levels, not shown"), std::string::npos);
    EXPECT_EQ(err.str().find("damaged"), std::string::npos) << err.str();
}

// --- What the player sees

using SaveNoticeGame = testing::GameFixture;

TEST_F(SaveNoticeGame, BothFilesDamagedIsToldOnceOnScreenAndSaysWhereTheFilesAre) {
    fs::create_directories(dir);
    writeText(dir / "player.txt", kDamaged);
    // The backup is cut off too, right after a colon, so there is nothing to recover from and the
    // notice has to tell of a new game.
    writeText(dir / "player.txt.bak", "{\"isFull000\":");
    boot();
    SceneObject* notice = game->saveNotice().Save_notice;
    ASSERT_TRUE(notice->activeInHierarchy());
    const std::string said = game->saveNotice().Save_notice_text->text().value_or("");
    EXPECT_NE(said.find("could not be read, so a new game has begun"), std::string::npos) << said;
    EXPECT_NE(said.find(dir.string()), std::string::npos) << said;
    EXPECT_NE(said.find("player.txt.corrupt-"), std::string::npos) << said;
    EXPECT_NE(said.find("player.txt.bak.corrupt-"), std::string::npos) << said;
    // A tap closes it, and the next start has nothing to tell.
    game->tap(Scene::screenCentre(*notice, game->engine().screen()));
    EXPECT_FALSE(notice->activeInHierarchy());
    // The first start has put the damaged files aside and left a readable save, so this one has no
    // damage to report.
    boot();
    EXPECT_FALSE(game->saveNotice().Save_notice->activeInHierarchy());
}

TEST_F(SaveNoticeGame, ANoticeGoesByItselfAndAFailingSaveIsToldOnceUntilItSavesAgain) {
    SceneObject* notice = game->saveNotice().Save_notice;
    EXPECT_FALSE(notice->activeInHierarchy()) << "a good start has nothing to tell";
    // The folder turns read-only under the game (as root, permissions alone would not stop the write).
    fs::remove_all(dir);
    // A plain file now has the folder's name, so player.txt cannot be created below it.
    writeText(dir, "a file where the folder was");
    for (int i = 0; i < 3; ++i) {
        data().isSc[i] = true;
        game->store().Save();
        frames(1);
    }
    ASSERT_TRUE(notice->activeInHierarchy());
    EXPECT_NE(game->saveNotice().Save_notice_text->text()->find("could not be saved"), std::string::npos)
        << *game->saveNotice().Save_notice_text->text();
    // Frames are counted at 60 a second, with two more to get past the end: a `kShownFor` of 5
    // would give 302.
    frames(int(SaveNotice::kShownFor * 60) + 2);
    EXPECT_FALSE(notice->activeInHierarchy()) << "it goes by itself";
    data().isSc[4] = true;
    game->store().Save();
    frames(1);
    EXPECT_FALSE(notice->activeInHierarchy()) << "the same failure is told once";

    // Removes the plain file but does not make the folder again; the next save has to create it,
    // as the last check shows.
    fs::remove(dir);
    data().isSc[5] = true;
    game->store().Save();
    frames(1);
    ASSERT_TRUE(notice->activeInHierarchy());
    EXPECT_EQ(*game->saveNotice().Save_notice_text->text(), "The game is saved again.");
    EXPECT_TRUE(fs::exists(dir / "player.txt"));
}

} // namespace
} // namespace terminus
