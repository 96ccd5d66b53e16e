// One write per player action: the saves an action makes inside an engine event reach the disk once, at
// the event's end, so a kill can leave the action on disk whole or not at all, never half of it.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "game/game.hpp"
#include "inventory/item_controller.hpp"
#include "navigation/panel_manager.hpp"
#include "platform/task.hpp"
#include "state/game_data_manager.hpp"

namespace terminus {
namespace {

namespace fs = std::filesystem;

// The real files, counting what reaches the disk, with a switch that stands for the app being killed:
// once the allowed number of steps that change the disk has been taken, no later step changes it.
class KillableFiles : public FileSystem {
public:
    explicit KillableFiles(std::string saveFile) : save_(std::move(saveFile)) {}

    std::vector<std::string> placed; // every text renamed onto player.txt, in order
    int fileSyncs = 0;               // of the save's own files

    // Allows `steps` more steps that change the disk (create, write, fsync, close, rename, make a
    // folder); every later one is refused and changes nothing.
    void killAfter(int steps) { left_ = steps; }
    int steps() const { return steps_; }

    bool exists(const std::string& path) override { return real_.exists(path); }
    FileResult readFile(const std::string& path, std::string& out, std::size_t limit) override {
        return real_.readFile(path, out, limit);
    }
    std::unique_ptr<WritableFile> createNew(const std::string& path, FileResult& error) override {
        if (!step()) {
            error = FileResult::failure("cannot create " + path + ": killed");
            return nullptr;
        }
        auto file = real_.createNew(path, error);
        if (!file) return file;
        written_[path].clear();
        const bool save = std::filesystem::path(path).filename().string().starts_with("player.txt");
        return std::make_unique<File>(*this, std::move(file), written_[path], save);
    }
    FileResult rename(const std::string& from, const std::string& to) override {
        if (!step()) return FileResult::failure("cannot rename " + from + ": killed");
        FileResult renamed = real_.rename(from, to);
        if (renamed && to == save_) placed.push_back(written_[from]);
        return renamed;
    }
    FileResult remove(const std::string& path) override { return real_.remove(path); }
    FileResult list(const std::string& dir, std::vector<std::string>& names) override {
        return real_.list(dir, names);
    }
    FileResult syncDirectory(const std::string& dir) override {
        if (!step()) return FileResult::failure("cannot fsync folder " + dir + ": killed");
        return real_.syncDirectory(dir);
    }
    FileResult makeDirectories(const std::string& dir) override {
        if (!step()) return FileResult::failure("cannot create folder " + dir + ": killed");
        return real_.makeDirectories(dir);
    }

private:
    class File : public WritableFile {
    public:
        File(KillableFiles& owner, std::unique_ptr<WritableFile> real, std::string& copy, bool save)
            : owner_(owner), real_(std::move(real)), copy_(copy), save_(save) {}
        FileResult write(std::string_view data) override {
            if (!owner_.step()) return FileResult::failure("cannot write: killed");
            copy_.append(data);
            return real_->write(data);
        }
        FileResult sync() override {
            if (!owner_.step()) return FileResult::failure("cannot fsync: killed");
            if (save_) ++owner_.fileSyncs;
            return real_->sync();
        }
        FileResult close() override {
            // The descriptor goes either way; a dead app's close only changes nothing on the disk.
            FileResult closed = real_->close();
            if (!owner_.step()) return FileResult::failure("cannot close: killed");
            return closed;
        }

    private:
        KillableFiles& owner_;
        std::unique_ptr<WritableFile> real_;
        std::string& copy_;
        bool save_; // one of the save's own files, not the record of play beside it
    };

    bool step() {
        if (left_ == 0) return false;
        if (left_ > 0) --left_;
        ++steps_;
        return true;
    }

    std::string save_;
    PosixFileSystem real_;
    std::map<std::string, std::string> written_;
    int left_ = -1; // steps still allowed; -1: the app is never killed
    int steps_ = 0;
};

std::string serialized(const GameData& d) {
    std::string out;
    serializeGameData(d, out);
    return out;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A game on the shipped content, on a data folder of its own.
class SavePerAction : public ::testing::Test {
protected:
    SavePerAction()
        : dir_(fs::temp_directory_path() /
               ("terminus-per-action-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                std::to_string(::getpid()))),
          files_((dir_ / "player.txt").string()) {
        fs::remove_all(dir_);
        services_.files = &files_;
        services_.log = &log_;
        services_.random = &random_;
        services_.dataDirectory = dir_.string();
    }
    ~SavePerAction() override {
        game_.reset();
        fs::remove_all(dir_);
    }

    void boot() {
        game_.reset();
        game_ = std::make_unique<Game>(services_);
        for (const std::string& e : game_->errors()) ADD_FAILURE() << e;
        game_->start();
    }
    void seconds(double s) {
        const double end = game_->engine().clock().time + s;
        while (game_->engine().clock().time + kTimeEpsilon < end) game_->frame(1.0f / 60);
    }

    // A game well under way, restarted; `toTitle`: with the title slid in, ready for a tap.
    void gameUnderWay(bool toTitle = true) {
        boot();
        GameData& d = data();
        for (bool& f : d.getImage) f = true;
        for (int i = 0; i < 20; ++i) d.isFull[i] = true;
        for (int i = 0; i < ItemController::kItems; ++i)
            d.itemPos[i] = {-5.775f + 0.825f * float(i % 20), -11.775f, 0};
        for (bool& f : d.isSc) f = true;
        for (int m = 0; m < 11; ++m) d.isClear_m[m] = true;
        d.isKyukeiKey = d.is500yen = d.isRedTrain = true;
        game_->store().Save();
        boot();
        if (toTitle) seconds(3.5);
    }

    // A tap through the real input path on an object that must be there to take it.
    void tap(const std::string& name) {
        SceneObject* o = game_->engine().scene().find(name);
        ASSERT_NE(o, nullptr) << name;
        ASSERT_TRUE(o->activeInHierarchy()) << name;
        EXPECT_EQ(game_->tap(Scene::screenCentre(*o, game_->engine().screen())), o) << name;
    }

    GameData& data() { return *game_->store().data; }
    ItemController& items() { return game_->items(); }
    PanelManager& panels() { return game_->panels(); }
    std::string onDisk() { return readFile(dir_ / "player.txt"); }

    // Plays `action` once without a kill, then again from the same start with the app killed after
    // each number of disk steps it takes (at most `kills` evenly spread points, always the first and
    // the last), and returns what each kill left in player.txt. `prepare` brings a fresh game to the
    // moment before the action.
    struct Outcome {
        std::string before, after;
        std::vector<std::string> left; // what player.txt held after each kill, in order of the kill point
        int writes = 0;                // saves the whole action put in place
    };
    Outcome killEverywhere(const std::function<void()>& prepare, const std::function<void()>& action,
                           int kills = 64) {
        Outcome o;
        prepare();
        o.before = onDisk();
        const std::size_t placedBefore = files_.placed.size();
        const int stepsBefore = files_.steps();
        action();
        o.after = onDisk();
        o.writes = int(files_.placed.size() - placedBefore);
        EXPECT_EQ(o.after, serialized(data())) << "the action ends with the record it left on disk";
        const int steps = files_.steps() - stepsBefore;
        const int stride = std::max(1, (steps + kills - 1) / kills);
        for (int kill = 0; kill <= steps; kill = kill == steps ? steps + 1 : std::min(kill + stride, steps)) {
            fs::remove_all(dir_);
            files_.killAfter(-1);
            prepare();
            EXPECT_EQ(onDisk(), o.before) << "the same start each time";
            files_.killAfter(kill);
            action();
            files_.killAfter(-1);
            o.left.push_back(onDisk());
        }
        return o;
    }

    // Every text a kill left is the save before the action or the one after it, and both happen.
    static void expectWholeOrNothing(const Outcome& o) {
        ASSERT_NE(o.before, o.after);
        for (std::size_t kill = 0; kill < o.left.size(); ++kill) {
            const std::string& text = o.left[kill];
            EXPECT_TRUE(text == o.before || text == o.after)
                << "kill point " << kill << " left a save that is neither before nor after";
        }
        EXPECT_EQ(o.left.front(), o.before);
        EXPECT_EQ(o.left.back(), o.after);
    }

    fs::path dir_;
    KillableFiles files_;
    RecordingLog log_;
    Random random_;
    Services services_;
    std::unique_ptr<Game> game_;
};

// --- The new-game reset: 275 saves in one call

TEST_F(SavePerAction, ANewGameFromTheTitleIsOneWriteOfTheFreshRecord) {
    gameUnderWay();
    tap("Start_button");
    const std::size_t before = files_.placed.size();
    tap("NewGame_yes_button");
    ASSERT_EQ(files_.placed.size(), before + 1) << "one write for the whole reset";
    EXPECT_EQ(files_.placed.back(), serialized(data()));
    EXPECT_FALSE(data().getImage[0]);
    EXPECT_FALSE(data().isClear_m[0]);
    EXPECT_FALSE(data().isSc[0]);
}

TEST_F(SavePerAction, AKillDuringTheNewGameLeavesTheOldGameOrTheNewOne) {
    const Outcome o = killEverywhere(
        [&] {
            gameUnderWay();
            tap("Start_button");
        },
        [&] { tap("NewGame_yes_button"); });
    EXPECT_EQ(o.writes, 1);
    expectWholeOrNothing(o);
}

// The check has teeth: the same reset outside any event (a controller called on its own, as unit tests
// do) still writes at each of its saves, and a kill can then stop it half-way.
TEST_F(SavePerAction, OutsideAnEventTheResetWritesAtEachSaveAndCanBeCutHalfWay) {
    const Outcome o = killEverywhere([&] { gameUnderWay(false); }, [&] { items().ResetGameData(); }, 5);
    EXPECT_EQ(o.writes, 275);
    int between = 0;
    for (const std::string& text : o.left) between += text != o.before && text != o.after;
    EXPECT_GE(between, 4) << "of " << o.left.size() << " kill points";
}

// --- A pickup

TEST_F(SavePerAction, APickupIsOneWriteAndAKillLeavesItWholeOrNotAtAll) {
    SceneObject* spot = nullptr;
    auto prepare = [&] {
        boot();
        panels().AllUI_true();
        // The spot's place shown in the world, as walking there would show it.
        spot = game_->engine().scene().find("item_bool003");
        ASSERT_NE(spot, nullptr);
        SceneObject* top = spot;
        for (SceneObject* a = spot; a && a != panels().worldRoot; a = a->parent()) {
            a->setActive(true);
            top = a;
        }
        panels().SetView(-top->localPosition().x, -top->localPosition().y);
        panels().SetArrows();
        ASSERT_TRUE(spot->activeInHierarchy());
    };
    const Outcome o = killEverywhere(
        prepare, [&] { EXPECT_EQ(game_->tap(Scene::screenCentre(*spot, game_->engine().screen())), spot); });
    EXPECT_TRUE(data().getImage[3]);
    EXPECT_TRUE(data().isFull[0]);
    EXPECT_EQ(o.writes, 1);
    expectWholeOrNothing(o);

    // The pickup saves more than once; called outside an event it writes each of them.
    prepare();
    const std::size_t before = files_.placed.size();
    game_->engine().setTapPosition(Scene::screenCentre(*spot, game_->engine().screen()));
    items().ItemClickGet();
    EXPECT_GT(files_.placed.size(), before + 1);
}

// --- Frames, sequences, delayed calls

TEST_F(SavePerAction, AFrameWritesOnceForEverySequenceStepAndDelayedCallInIt) {
    boot();
    GameDataManager& store = game_->store();
    Engine& engine = game_->engine();
    engine.routines().addCall("SaveTwice", [&] {
        data().isKyukeiKey = true;
        store.Save();
        data().is500yen = true;
        store.Save();
    });
    auto twoSteps = [&]() -> Task {
        co_await WaitSeconds{0.1f};
        data().isRedTrain = true;
        store.Save();
        data().isGreenSealed = true;
        store.Save();
        co_await WaitFrame{};
        data().isGreenSealed_Comp = true;
        store.Save();
    };
    const std::size_t before = files_.placed.size();
    // Started outside an event, as a test does: its first step saves nothing.
    engine.sequencer().start(twoSteps(), "TwoSteps");
    engine.sequencer().invoke("SaveTwice", 0.1f);
    std::vector<std::size_t> writesPerFrame;
    for (int f = 0; f < 10; ++f) {
        const std::size_t at = files_.placed.size();
        game_->frame(1.0f / 60);
        writesPerFrame.push_back(files_.placed.size() - at);
    }
    // Frame 6 reaches 0.1 s: the sequence's step and the delayed call, four saves, one write; frame 7
    // has the sequence's last step.
    EXPECT_EQ(writesPerFrame, (std::vector<std::size_t>{0, 0, 0, 0, 0, 1, 1, 0, 0, 0}));
    ASSERT_EQ(files_.placed.size(), before + 2);
    GameData sixth;
    ASSERT_TRUE(parseGameData(files_.placed[before], sixth).ok);
    EXPECT_TRUE(sixth.isRedTrain && sixth.isGreenSealed && sixth.isKyukeiKey && sixth.is500yen);
    EXPECT_FALSE(sixth.isGreenSealed_Comp);
    EXPECT_EQ(files_.placed.back(), serialized(data()));
}

// --- Start-up, load, pause, the driver

TEST_F(SavePerAction, TheStartUpReadsBackWhatItSavedEarlierInTheSameEvent) {
    boot();
    data().before_cameraXpos = -4300;
    data().before_cameraYpos = -3400;
    game_->store().Save();
    const std::size_t before = files_.placed.size();
    boot();
    // The title view is never remembered, so the view the player stood in survives the start-up and its
    // second load by ItemController, on disk as in memory.
    EXPECT_EQ(data().before_cameraXpos, -4300);
    EXPECT_EQ(data().before_cameraYpos, -3400);
    EXPECT_EQ(onDisk(), serialized(data()));
    EXPECT_FALSE(game_->store().savePending());
    EXPECT_GE(files_.placed.size(), before + 1);
}

TEST_F(SavePerAction, PauseAndQuitWriteThePendingSaveDurablyAndOnlyOnce) {
    boot();
    for (bool quit : {false, true}) {
        SCOPED_TRACE(quit ? "quit" : "pause");
        const std::size_t before = files_.placed.size();
        const int syncs = files_.fileSyncs;
        game_->beginEvent();
        data().isSc[quit ? 5 : 4] = true;
        game_->store().Save();
        EXPECT_EQ(files_.placed.size(), before) << "nothing yet inside the event";
        EXPECT_TRUE(game_->store().savePending());
        if (quit)
            game_->quit();
        else
            game_->pause(true);
        EXPECT_FALSE(game_->store().savePending());
        game_->endEvent();
        EXPECT_EQ(files_.placed.size(), before + 1);
        EXPECT_EQ(files_.fileSyncs, syncs + 1);
        EXPECT_EQ(onDisk(), serialized(data()));
    }
    // Resuming writes nothing of its own.
    const std::size_t before = files_.placed.size();
    game_->pause(false);
    EXPECT_EQ(files_.placed.size(), before);
}

TEST_F(SavePerAction, ADriverCommandIsOneEventAndEventsNest) {
    gameUnderWay();
    const std::size_t before = files_.placed.size();
    // What the script driver does around `call PanelManager.PanelMove_expand_2 153`.
    game_->beginEvent();
    game_->engine().operations().call("PanelManager.PanelMove_expand_2", 153);
    // A frame inside the command ends only its own, inner event.
    game_->frame(1.0f / 60);
    EXPECT_EQ(files_.placed.size(), before);
    game_->endEvent();
    ASSERT_EQ(files_.placed.size(), before + 1);
    EXPECT_EQ(files_.placed.back(), serialized(data()));
    EXPECT_FALSE(data().getImage[0]);
}

TEST_F(SavePerAction, AManagerOnItsOwnWritesAtEverySave) {
    fs::create_directories(dir_);
    GameDataManager store(files_, log_, dir_.string());
    store.Save();
    store.data->isFull[1] = true;
    store.Save();
    EXPECT_EQ(files_.placed.size(), 2u);
    EXPECT_FALSE(store.savePending());
    // An event on the manager itself defers, and Load writes the pending save before it reads.
    store.beginEvent();
    store.data->isFull[2] = true;
    store.Save();
    EXPECT_EQ(files_.placed.size(), 2u);
    store.Load();
    EXPECT_EQ(files_.placed.size(), 3u);
    EXPECT_TRUE(store.data->isFull[2]);
    store.endEvent();
    EXPECT_EQ(files_.placed.size(), 3u) << "nothing was left to write";
}

} // namespace
} // namespace terminus
