/*
 * Plays the ending frame by frame and checks its timing and the state it leaves behind. The
 * fixture boots a game in a data folder of its own, and takeTheWayOut makes the move that sets the
 * GameClear sequence going. follow then steps frames until that sequence stops, noting in a
 * Timeline when each stage was first seen, and the tests compare those frame numbers with fixed
 * lengths or with a second run. follow has to come after takeTheWayOut, because with no sequence
 * running it returns at once with every stage still at -1.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/game.hpp"
#include "inventory/item_controller.hpp"
#include "navigation/panel_manager.hpp"
#include "state/game_data_manager.hpp"

namespace terminus {
namespace {

constexpr float kEndingX = -5600, kEndingY = -25500;

// A started game on the shipped content and a fresh data folder, with its sounds recorded.
struct EndingGame : ::testing::Test {
    std::filesystem::path dir;
    PosixFileSystem files;
    RecordingLog log;
    Random random;
    AudioRecorder audio;
    Services services;
    std::unique_ptr<Game> game;
    // The interstitial's draw belongs to the adverts; where they have not registered it, a stand-in hears
    // what the ending asks for.
    bool standIn = false;
    std::vector<int> chancesAsked;

    EndingGame() {
        // Named after the running test, so tests in this fixture don't share a save; whatever an
        // earlier run left there is removed first.
        dir = std::filesystem::temp_directory_path() /
              ("terminus-ending-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        services.files = &files;
        services.log = &log;
        services.random = &random;
        services.dataDirectory = dir.string();
        services.makeAudioOutput = [this](const std::string& prefix) {
            return std::make_unique<RecordingAudioOutput>(audio, prefix);
        };
        game = std::make_unique<Game>(services);
        for (const auto& e : game->errors()) ADD_FAILURE() << e;
        Operations& ops = game->engine().operations();
        // Looked up once the game is built, since only then can an existing registration be seen,
        // and before start.
        if (!ops.has("ItemController.Percent_Interstitial")) {
            standIn = true;
            ops.addInt("ItemController.Percent_Interstitial",
                       [this](int chance) { chancesAsked.push_back(chance); });
        }
        game->start();
        // Drops the sounds of the start, so that follow counts only those made from the last step
        // on.
        audio.take();
    }
    ~EndingGame() override {
        // The game goes before its folder, and while the members its callbacks point to still
        // exist.
        game.reset();
        std::filesystem::remove_all(dir);
    }
    PanelManager& pm() { return game->panels(); }
    SceneObject& black() { return *pm().BlackPanel_zero; }
    std::array<SceneObject*, 4> covers() {
        return {pm().R1_162_clear1, pm().R1_162_clear2, pm().R1_162_clear3, pm().R1_162_clear4};
    }
    bool atView(float x, float y) { return pm().cameraXpos == x && pm().cameraYpos == y; }
    bool interstitialAsked() {
        return standIn ? chancesAsked == std::vector<int>{100} : game->items().isShowInterstitial;
    }
    // Needed between two endings: a leftover request would be seen in frame 1 of the next one, or
    // would make the list longer than one.
    void forgetInterstitial() {
        chancesAsked.clear();
        game->items().isShowInterstitial = false;
    }
    std::string saveFile() {
        std::ifstream in(dir / "player.txt");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Counts the visible pieces, the three arrows included, so 0 means that all of them are
    // hidden.
    int chromeShown() {
        PanelManager& p = pm();
        int n = 0;
        for (SceneObject* o : {p.ItemBoxes, p.Items, p.Item_Text, p.item_L_arrow, p.item_R_arrow, p.Menu_icon,
                               p.Menu_text, p.Memo_icon, p.Memo_text, p.ShortCut_human_icon, p.ScShot_icon,
                               p.Album_text, p.Down_hide_Black, p.left_arrow, p.right_arrow, p.back_arrow})
            n += o->activeSelf();
        return n;
    }
    // The player at the way out, with the chrome, takes the last step.
    void takeTheWayOut() {
        // The chrome is brought up before the step, so that finding it hidden afterwards is the
        // ending's doing.
        pm().SetView(-4300, -25500);
        pm().SetArrows();
        pm().AllUI_true();
        pm().PanelMove_expand_2(174);
    }
};

// The frame (counted from the last step) at which each stage of the ending was first seen.
struct Timeline {
    // -1 stands for never seen; real frames count from 1.
    int black = -1, endingView = -1, sound = -1, blackAgain = -1, title = -1, ended = -1, asked = -1;
    std::array<int, 4> uncovered{-1, -1, -1, -1};
    int sounds = 0;
    bool chromeHiddenThroughout = true;
    bool operator==(const Timeline&) const = default;
};

Timeline follow(EndingGame& t, float dt) {
    Timeline tl;
    Sequencer& seq = t.game->engine().sequencer();
    // Keeps the first frame in which the condition held; later ones don't overwrite it.
    auto mark = [](int& at, bool now, int frame) {
        if (at < 0 && now) at = frame;
    };
    // The limit ends a sequence that hangs; ended then stays -1, which the stage check reports as
    // never reached.
    for (int frame = 1; seq.isRunning("GameClear") && frame < 3000; ++frame) {
        t.game->frame(dt);
        if (t.chromeShown()) tl.chromeHiddenThroughout = false;
        for (const std::string& s : t.audio.take()) {
            ++tl.sounds;
            mark(tl.sound, s == "SE_051", frame);
        }
        mark(tl.black, t.black().color().a == 1, frame);
        mark(tl.endingView, t.atView(kEndingX, kEndingY), frame);
        for (size_t i = 0; i < 4; ++i) mark(tl.uncovered[i], t.covers()[i]->color().a == 0, frame);
        // The screen is black twice, so the second time counts only once the fourth cover is off,
        // which the loop above has already marked for this frame.
        mark(tl.blackAgain, tl.uncovered[3] >= 0 && t.black().color().a == 1, frame);
        mark(tl.title, tl.endingView >= 0 && t.atView(0, 0), frame);
        mark(tl.asked, t.interstitialAsked(), frame);
        mark(tl.ended, !seq.isRunning("GameClear"), frame);
    }
    return tl;
}

TEST_F(EndingGame, EachStageTakesItsTimeAndTheTitleComesAfter23Seconds) {
    takeTheWayOut();
    EXPECT_EQ(chromeShown(), 0);
    EXPECT_TRUE(black().activeSelf());
    const Timeline tl = follow(*this, 1.0f / 60);

    // Seconds since the stage before, and the one-frame cuts (0.001 s fades) on the way.
    struct Stage {
        const char* name;
        int at;
        float seconds;
        int cuts;
    } stages[] = {
        {"black", tl.black, 5.0f, 0},
        {"ending view", tl.endingView, 0.5f, 0},
        {"ending sound", tl.sound, 0.5f, 1},
        {"cover 1 off", tl.uncovered[0], 1.0f, 0},
        {"cover 2 off", tl.uncovered[1], 2.5f, 0},
        {"cover 3 off", tl.uncovered[2], 2.5f, 0},
        {"cover 4 off", tl.uncovered[3], 2.5f, 0},
        {"black again", tl.blackAgain, 3.0f + 5.0f, 0},
        {"title", tl.title, 0.5f, 1},
        {"covers back, the end", tl.ended, 0, 4},
    };
    // Each stage is measured from the frame where the one before was really seen, so late frames
    // don't add up. The ending sound, for example, is due 0.5 * 60 + 1 = 31 frames after the
    // ending view, and 32 still passes.
    int before = 0;
    for (const Stage& s : stages) {
        SCOPED_TRACE(s.name);
        // Stops the test here, as a -1 would make the gaps after it meaningless.
        ASSERT_GE(s.at, 0) << "never reached";
        const int expected = int(std::lround(s.seconds * 60)) + s.cuts;
        // A fade's float time may reach its length one frame late.
        EXPECT_GE(s.at - before, expected);
        EXPECT_LE(s.at - before, expected + 1);
        before = s.at;
    }
    EXPECT_EQ(tl.sounds, 1);
    EXPECT_TRUE(tl.chromeHiddenThroughout);
    EXPECT_EQ(tl.asked, tl.ended) << "the interstitial is asked for last";
}

// At 64 frames a second every length of the ending is a whole number of frames that add up exactly, so
// no fade ends late and the total shows plainly: 23 s to the title, with its two cuts.
TEST_F(EndingGame, TheTitleComesAfter23Seconds) {
    constexpr int kFps = 64;
    takeTheWayOut();
    const Timeline tl = follow(*this, 1.0f / kFps);
    // 23 * 64 is 1472 and the two cuts make it 1474, the upper edge of the tolerance.
    EXPECT_NEAR(tl.title, 23 * kFps, 2);
    EXPECT_EQ(tl.ended - tl.title, 4);
}

TEST_F(EndingGame, TheEndingLandsOnTheTitleAsItFoundTheSaveAndPlaysTheSameWayAgain) {
    takeTheWayOut();
    // Read after the last step, so anything that step itself saved is included and only a change
    // made during the ending shows up.
    const std::string save = saveFile();
    ASSERT_FALSE(save.empty());
    const Timeline first = follow(*this, 1.0f / 60);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first ending" : "second ending");
        EXPECT_TRUE(atView(0, 0));
        EXPECT_EQ(pm().worldRoot->localPosition(), (Vec3{0, 0, 0}));
        EXPECT_FALSE(black().activeSelf());
        EXPECT_EQ(black().color().a, 0);
        for (SceneObject* cover : covers()) {
            EXPECT_TRUE(cover->activeSelf()) << cover->name();
            EXPECT_EQ(cover->color().a, 1) << cover->name();
        }
        EXPECT_EQ(chromeShown(), 0);
        EXPECT_TRUE(interstitialAsked());
        EXPECT_EQ(saveFile(), save);
        EXPECT_FALSE(game->engine().sequencer().isRunning("GameClear"));
        // The second ending has been checked by now; only the first is followed by a replay.
        if (round == 1) break;

        forgetInterstitial();
        takeTheWayOut();
        // Compares every field, so the replay must reach each stage in the same frame as the first
        // run, with as many sounds.
        EXPECT_EQ(follow(*this, 1.0f / 60), first);
    }
}

} // namespace
} // namespace terminus
