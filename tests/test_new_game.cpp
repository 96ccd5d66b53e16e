/*
 * Starts a new game over a nearly finished one and checks the result in the save file, in the
 * controllers' copies and in the scene. The fixture fills the record, saves it and restarts, so
 * that each reset step has something to undo. RecordingFiles stands between the game and the disk
 * and keeps the text of each completed player.txt, which lets the tests compare one save with the
 * next. The fixture empties that list last, so it counts only what a test itself causes. Most
 * tests then call ResetGameData directly, and the last one reaches the reset through the panels.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/game.hpp"
#include "inventory/item_controller.hpp"
#include "navigation/panel_manager.hpp"
#include "puzzles/pass_manager.hpp"
#include "state/game_data_manager.hpp"

namespace terminus {
namespace {

// In the file's key order.
using json = nlohmann::ordered_json;

// Keys such as isSc031 carry their number padded to three digits, while isClear_m has a plain
// number and is built with to_string instead.
std::string num3(int n) {
    return familyName("", n, 3);
}

// The real files, keeping a copy of every save as it is renamed into place.
class RecordingFiles : public FileSystem {
public:
    // Full text of each player.txt, oldest first; the fixture empties it once its own saves are
    // done.
    std::vector<std::string> saves;

    bool exists(const std::string& path) override { return real_.exists(path); }
    FileResult readFile(const std::string& path, std::string& out, std::size_t limit) override {
        return real_.readFile(path, out, limit);
    }
    // A refused file comes back as null with the error already set by the real call. Otherwise the
    // copy for this path starts empty, so an earlier attempt under the same temporary name cannot
    // leak into it.
    std::unique_ptr<WritableFile> createNew(const std::string& path, FileResult& error) override {
        auto file = real_.createNew(path, error);
        if (!file) return file;
        written_[path].clear();
        // The wrapper holds a reference into the map. Inserting other paths does not move a
        // std::map element, so several files may be open at once.
        return std::make_unique<Copying>(std::move(file), written_[path]);
    }
    FileResult rename(const std::string& from, const std::string& to) override {
        FileResult r = real_.rename(from, to);
        // A save counts only when the rename succeeds and the target is player.txt. Other files
        // written the same way are left out of the list.
        if (r && std::filesystem::path(to).filename() == "player.txt") saves.push_back(written_[from]);
        // Erasing ends the life of the string that the wrapper refers to, so nothing may be
        // written through that file after its rename.
        written_.erase(from);
        return r;
    }
    FileResult remove(const std::string& path) override { return real_.remove(path); }
    FileResult list(const std::string& dir, std::vector<std::string>& names) override {
        return real_.list(dir, names);
    }
    FileResult syncDirectory(const std::string& dir) override { return real_.syncDirectory(dir); }
    FileResult makeDirectories(const std::string& dir) override { return real_.makeDirectories(dir); }

private:
    // Passes each call on to the real file and collects the written data on the side.
    class Copying : public WritableFile {
    public:
        Copying(std::unique_ptr<WritableFile> file, std::string& copy)
            : file_(std::move(file)), copy_(copy) {}
        FileResult write(std::string_view data) override {
            // The data is copied before the real write reports its result. A failed write would
            // therefore be in the copy too, but it reaches the saves list only if a rename
            // follows.
            copy_.append(data);
            return file_->write(data);
        }
        FileResult sync() override { return file_->sync(); }
        FileResult close() override { return file_->close(); }

    private:
        std::unique_ptr<WritableFile> file_;
        std::string& copy_;
    };
    PosixFileSystem real_;
    // Text written so far, by the path the file was created under, until a rename moves it away.
    std::map<std::string, std::string> written_;
};

// A game well under way: every field the reset clears is set, saved, and loaded by a restart, so that the
// controllers' mirrors agree with the record as they do in play.
struct NewGame : ::testing::Test {
    std::filesystem::path dir;
    RecordingFiles files;
    RecordingLog log;
    Random random;
    AudioRecorder audio;
    Services services;
    // Declared after the services and the recorders it uses, so that it is also destroyed before
    // them.
    std::unique_ptr<Game> game;

    NewGame() {
        // The test's name and the process id keep tests that run at the same time out of each
        // other's directory.
        dir = std::filesystem::temp_directory_path() /
              ("terminus-newgame-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
               std::to_string(::getpid()));
        // A directory left by an earlier run with the same process id would otherwise supply an
        // old save.
        std::filesystem::remove_all(dir);
        services.files = &files;
        services.log = &log;
        services.random = &random;
        services.dataDirectory = dir.string();
        services.makeAudioOutput = [this](const std::string& prefix) {
            return std::make_unique<RecordingAudioOutput>(audio, prefix);
        };
        // The first start runs on an empty directory and provides a record to fill in.
        restart();
        GameData& d = data();
        for (bool& f : d.isFull) f = true;
        for (bool& f : d.getImage) f = true;
        for (bool& f : d.AfterUseImage) f = true;
        // Each item gets its own position, none of them the -1500 of the reset, so that every
        // position write changes its key.
        for (int i = 0; i < ItemController::kItems; ++i) d.itemPos[i] = {float(i + 1), 2, 0};
        for (bool& f : d.isSc) f = true;
        for (bool& f : d.isClear_m) f = true;
        for (bool& f : d.isRewardCheck) f = true;
        d.isKyukeiKey = d.is500yen = d.isRedTrain = d.isGreenTrain = true;
        d.isGreenSealed = d.isGreenSealed_Comp = d.isGreenSealed_Key = true;
        game->store().Save();
        // The fields above were set in the record alone. Loading them again is what brings the
        // controllers' own arrays into line with it.
        restart();
        // The start-up remembers the title view; a game under way remembers where the player stood.
        data().before_cameraXpos = -4300;
        data().before_cameraYpos = -3400;
        game->store().Save();
        // The saves made while setting up are dropped, so the tests can count from zero.
        files.saves.clear();
    }
    ~NewGame() override {
        // The game goes first, while its directory still exists.
        game.reset();
        std::filesystem::remove_all(dir);
    }
    void restart() {
        // Without this the old game would live on until the new one is built, because make_unique
        // runs before the assignment.
        game.reset();
        game = std::make_unique<Game>(services);
        // Reports each start-up error as a failure but lets the test continue.
        for (const auto& e : game->errors()) ADD_FAILURE() << e;
        game->start();
        // Discards the sounds of the start, so later checks see only their own.
        audio.take();
    }
    ItemController& it() { return game->items(); }
    PanelManager& pm() { return game->panels(); }
    GameData& data() { return *game->store().data; }
    // A missing file gives an empty string, which json::parse rejects with an exception.
    std::string saveText() {
        std::ifstream in(dir / "player.txt");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

// The keys whose values differ between two saves, in the file's order.
std::vector<std::string> changedKeys(const json& before, const json& after) {
    std::vector<std::string> keys;
    for (auto it = after.begin(); it != after.end(); ++it)
        if (!before.contains(it.key()) || before[it.key()] != it.value()) keys.push_back(it.key());
    return keys;
}

// Each element of steps 1 to 4 is written back on its own, then step 8 saves the photos with the flags
// of step 7, and step 9 saves again: 275 writes, each changing exactly what its step says.
TEST_F(NewGame, EveryWriteBackSavesInTheOrderOfTheSteps) {
    // The record as the fixture saved it, the starting point for the first comparison.
    const json before = json::parse(saveText());
    it().ResetGameData();

    std::vector<std::vector<std::string>> expected;
    for (int i = 0; i < ItemController::kItems; ++i) {
        // Three keys belong to each item, but only two are written in this loop. The positions
        // follow in a pass of their own, after the slots.
        expected.push_back({"getImage" + num3(i)});
        expected.push_back({"AfterUseImage" + num3(i)});
    }
    for (int s = 0; s < ItemController::kSlots; ++s) expected.push_back({"isFull" + num3(s)});
    for (int i = 0; i < ItemController::kItems; ++i) expected.push_back({"itemPos" + num3(i)});
    for (int k = 0; k < ItemController::kMysteries; ++k)
        expected.push_back({"isClear_m" + std::to_string(k)});
    std::vector<std::string> photosAndFlags;
    for (int n = 0; n < ItemController::kPhotos; ++n) photosAndFlags.push_back("isSc" + num3(n));
    for (const char* flag : {"isKyukeiKey", "is500yen", "isRedTrain", "isGreenTrain", "isGreenSealed",
                             "isGreenSealed_Comp", "isGreenSealed_Key"})
        photosAndFlags.push_back(flag);
    for (int n = 0; n < 68; ++n) photosAndFlags.push_back("isRewardCheck" + num3(n));
    // One save carries all of these together. The lists are compared in order, so they must follow
    // the key order of the file: photos, flags, rewards.
    expected.push_back(photosAndFlags);
    // The last save repeats the one before it, so no key may differ.
    expected.push_back({});

    // Both sizes are asserted because the loop below uses one index for both lists.
    ASSERT_EQ(files.saves.size(), 275u);
    ASSERT_EQ(expected.size(), 275u);
    // Each save is compared with the one just before it and not with the start, so a field changed
    // too early shows up at its own step.
    json previous = before;
    for (size_t w = 0; w < files.saves.size(); ++w) {
        const json now = json::parse(files.saves[w]);
        EXPECT_EQ(changedKeys(previous, now), expected[w]) << "save " << w + 1;
        previous = now;
    }
}

TEST_F(NewGame, TheSavedFileHoldsAFreshGameButKeepsTheRememberedView) {
    it().ResetGameData();
    const json saved = json::parse(saveText());
    for (auto it = saved.begin(); it != saved.end(); ++it) {
        const std::string& key = it.key();
        // The keys fall into three groups: positions at -1500, the two remembered view values, and
        // everything else, which must be false.
        if (key.starts_with("itemPos"))
            EXPECT_EQ(it.value(), (json{{"x", -1500}, {"y", 0}, {"z", 0}})) << key;
        else if (key == "before_cameraXpos")
            EXPECT_EQ(it.value(), -4300) << key;
        else if (key == "before_cameraYpos")
            EXPECT_EQ(it.value(), -3400) << key;
        else
            EXPECT_EQ(it.value(), false) << key;
    }
    // The same file is now read with the game's own parser. Once the positions and the view, which
    // rightly differ, are blanked, the record must equal a default one.
    GameData fresh;
    parseGameData(saveText(), fresh);
    for (Vec3& p : fresh.itemPos) p = {};
    fresh.before_cameraXpos = fresh.before_cameraYpos = 0;
    EXPECT_EQ(fresh, GameData{}) << "nothing else is left in the file";

    // The mirrors agree with the record again.
    for (int i = 0; i < ItemController::kItems; ++i) {
        EXPECT_FALSE(it().getImages[size_t(i)]) << i;
        EXPECT_FALSE(it().AfterUseItem[size_t(i)]) << i;
        EXPECT_EQ(it().itemPos[size_t(i)], (Vec3{-1500, 0, 0})) << i;
    }
    for (bool full : it().isitemBoxFulls) EXPECT_FALSE(full);
    for (bool solved : it().isClears) EXPECT_FALSE(solved);
}

// Here the state comes from reading the reset save in a new Game, so it also covers what start-up
// derives from the record.
TEST_F(NewGame, AfterAResetAndARestartTheBoxIsEmptyAndTheMarksAreOfferedAgain) {
    it().ResetGameData();
    restart();
    // Placed through the strip's transform, so only close to the spot.
    for (int i = 0; i < ItemController::kItems; ++i) {
        const Vec3 at = it().itemObj[size_t(i)]->worldPosition();
        EXPECT_NEAR(at.x, -1500, 0.01) << "icon " << i;
        EXPECT_NEAR(at.y, 0, 0.01) << "icon " << i;
    }
    for (bool full : it().isitemBoxFulls) EXPECT_FALSE(full);
    // Every mystery is unsolved; photo 30's mark waits for M15 as in any fresh game.
    for (int n = 0; n < ItemController::kPhotos; ++n)
        EXPECT_EQ(it().ScShotClickObjs_camera[size_t(n)]->activeSelf(), n != 30) << "camera mark " << n;
    EXPECT_FALSE(pm().Continue_button->activeSelf());
}

// The same marks are checked as after a restart, but in the running game, where the reset itself
// has to update the scene.
TEST_F(NewGame, TheResetLeavesTheSceneOfAFreshGameAtOnce) {
    it().ResetGameData();
    for (int n = 0; n < ItemController::kPhotos; ++n) {
        EXPECT_EQ(it().ScShotClickObjs_camera[size_t(n)]->activeSelf(), n != 30) << "camera mark " << n;
        EXPECT_FALSE(it().ScShotClickObjs_clear[size_t(n)]->activeSelf()) << "overlay " << n;
    }
    // The first group must be showing and the second hidden; a failure prints the name of the
    // object concerned.
    for (SceneObject* lid :
         {pm().R1_6_1_dClosejON, pm().R1_36_1_dClose, pm().R1_151_1_close, pm().Use_Item000})
        EXPECT_TRUE(lid->activeSelf()) << lid->name();
    for (SceneObject* open : {pm().R1_6_2_dOpenjON, pm().R1_6_3_dOpenjOFF, pm().R1_36_2_dOpen})
        EXPECT_FALSE(open->activeSelf()) << open->name();
    EXPECT_FALSE(pm().Continue_button->activeSelf());
}

TEST_F(NewGame, APagedStripReturnsToItsFirstPage) {
    // The height is taken from the scene, because only the sideways shift of a turned page is to
    // be undone.
    const float y = it().ItemBox->localPosition().y;
    it().ItemBox->setLocalPosition({-165, y, 0});
    it().ResetGameData();
    EXPECT_EQ(it().ItemBox->localPosition(), (Vec3{0, y, 0}));
}

TEST_F(NewGame, ThePuzzlesStartOver) {
    PassManager& pass = game->puzzles();
    // One step up takes the first wheel from 0 to 1, from A to B, so the reset has something to
    // turn back.
    pass.UpMystery(0, 0);
    ASSERT_EQ(pass.m0_Pass[0], 1);
    it().ResetGameData();
    EXPECT_EQ(pass.m0_Pass[0], 0);
    // The text is optional and is dereferenced on the next line.
    ASSERT_TRUE(pass.m0_Pass_Obj[0]->text());
    EXPECT_EQ(*pass.m0_Pass_Obj[0]->text(), "A");
}

// Starting afresh gives a clean screen: nothing selected, no item or photo open.
TEST_F(NewGame, ANewGameClearsTheSelectionAndClosesTheOpenPanels) {
    it().isUseItems[3] = true;
    // A colour other than white, so that the white expected after the reset is a real change.
    it().itemObj[3]->setColor({0, 1, 0, 1});
    it().OnActiveItem(3);
    it().ScShotClickObj = nullptr;
    it().OnActiveScShotImage(2);
    // Opening a photo hides the frames. Without this check, the frames expected after the reset
    // might have been showing all along.
    ASSERT_FALSE(it().ScShotClickObjs_waku[0]->activeSelf());

    it().ResetGameData();
    for (int i = 0; i < ItemController::kItems; ++i) {
        EXPECT_FALSE(it().isUseItems[size_t(i)]) << i;
        EXPECT_EQ(it().itemObj[size_t(i)]->color(), (Color{1, 1, 1, 1})) << "icon " << i;
        EXPECT_EQ(it().doubleClickObjs[size_t(i)]->localPosition(), (Vec3{-1500, 0, 0}))
            << "item panel " << i;
    }
    for (int n = 0; n < ItemController::kPhotos; ++n) {
        EXPECT_EQ(it().ScShotClickObjs[size_t(n)]->localPosition(), (Vec3{-1500, 0, 0}))
            << "photo panel " << n;
        EXPECT_TRUE(it().ScShotClickObjs_waku[size_t(n)]->activeSelf()) << "frame " << n;
        EXPECT_FALSE(it().ScShotClickObjs_small[size_t(n)]->activeSelf()) << "thumbnail " << n;
    }
}

// The confirmation's Yes is the one way into the reset.
TEST_F(NewGame, YesOnTheConfirmationResets) {
    // The list was empty before both calls, so the 275 saves also show that opening the
    // confirmation writes nothing.
    pm().PanelMove_expand_2(152);
    pm().PanelMove_expand_2(153);
    EXPECT_EQ(files.saves.size(), 275u);
    EXPECT_FALSE(data().isClear_m[0]);
    EXPECT_FALSE(data().isSc[0]);
}

} // namespace
} // namespace terminus
