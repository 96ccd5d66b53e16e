#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/game.hpp"
#include "inventory/item_controller.hpp"
#include "navigation/panel_manager.hpp"
#include "platform/draw_list.hpp"
#include "state/game_data_manager.hpp"

namespace terminus {
namespace {

// Frames of 1/64 s add up exactly, so a table of durations measures the sequences and not the rounding
// of float time. A wait that is no whole number of frames ends in the next frame.
constexpr float kExactDt = 1.0f / 64;
constexpr int kFramesAllowed = 2;

struct View {
    float x, y;
};

struct TrainGame : ::testing::Test {
    std::filesystem::path dir;
    PosixFileSystem files;
    RecordingLog log;
    Random random;
    AudioRecorder audio;
    Services services;
    std::unique_ptr<Game> game;

    TrainGame() {
        // The process id keeps two runs of the suite at once (several builds of one tree) apart.
        dir = std::filesystem::temp_directory_path() /
              ("terminus-trains-" + std::to_string(::getpid()) + "-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        services.files = &files;
        services.log = &log;
        services.random = &random;
        services.dataDirectory = dir.string();
        services.makeAudioOutput = [this](const std::string& prefix) {
            return std::make_unique<RecordingAudioOutput>(audio, prefix);
        };
        boot();
    }
    ~TrainGame() override {
        game.reset();
        std::filesystem::remove_all(dir);
    }
    // A fresh game each time, so that table rows do not see each other's saves.
    void boot() {
        game.reset();
        std::filesystem::remove_all(dir);
        game = std::make_unique<Game>(services);
        for (const auto& e : game->errors()) ADD_FAILURE() << e;
        game->start();
        audio.take();
        log.take();
    }

    PanelManager& pm() { return game->panels(); }
    GameData& data() { return *game->store().data; }
    Sequencer& sequencer() { return game->engine().sequencer(); }
    SceneObject* object(const std::string& name) {
        SceneObject* o = game->engine().scene().find(name);
        EXPECT_NE(o, nullptr) << "no object " << name;
        return o;
    }
    bool active(const std::string& name) {
        SceneObject* o = object(name);
        return o && o->activeSelf();
    }
    float alpha(const std::string& name) {
        SceneObject* o = object(name);
        return o ? o->color().a : -1;
    }
    // A player standing in view v with the chrome shown, as before an item use.
    void standAt(View v) {
        pm().SetView(v.x, v.y);
        pm().AllUI_true();
        pm().SetArrows();
    }
    // Frames until the sequence has ended (or the limit).
    int runToEnd(const std::string& name, float dt, int limit = 4000) {
        int frames = 0;
        while (sequencer().isRunning(name) && frames < limit) {
            game->frame(dt);
            ++frames;
        }
        return frames;
    }
    std::string arrows() {
        return std::string(pm().left_arrow->activeSelf() ? "L" : "-") +
               (pm().right_arrow->activeSelf() ? "R" : "-") + (pm().back_arrow->activeSelf() ? "B" : "-");
    }
    int chromeShown() {
        PanelManager& p = pm();
        int n = 0;
        for (SceneObject* o : {p.ItemBoxes, p.Items, p.Item_Text, p.item_L_arrow, p.item_R_arrow, p.Menu_icon,
                               p.Menu_text, p.Memo_icon, p.Memo_text, p.ShortCut_human_icon, p.ScShot_icon,
                               p.Album_text, p.Down_hide_Black})
            n += o->activeSelf();
        return n;
    }
    // The arrows now, and those the view itself asks for.
    std::pair<std::string, std::string> arrowsAndThoseOfTheView() {
        std::string now = arrows();
        pm().SetArrows();
        return {now, arrows()};
    }
};

struct Expected {
    const char* sequence;
    std::function<void(GameData&)> save; // as the starter finds it (or leaves it, when started by name)
    std::function<void(PanelManager&)> starter; // by its name when empty
    View from;
    float seconds;    // the fixed waits and fades
    int instantSteps; // fades of 0.001 s: each takes a frame
    std::vector<std::string> sounds;
    View to;
    std::vector<std::pair<const char*, bool>> active; // after the rebuild
    std::vector<const char*> opaque;                  // faded during the run, opaque again
};

// The train switch opened and pressed, as the player does at the spanner's socket.
void throughTheSwitch(PanelManager& p) {
    p.PanelMove_expand_2(91);
    p.PanelMove_expand_2(93);
}

std::vector<Expected> expectations() {
    return {
        {"TrainA_Move1",
         [](GameData& d) { d.AfterUseImage[2] = true; },
         nullptr,
         {-4300, -5100},
         13,
         3,
         {"SE_034", "SE_035"},
         {-1700, -1700},
         {{"R1_15_2_heatON", true},
          {"Use_Item002", false},
          {"R1_1_1_a_trainA", false},
          {"R1_1_2_b_trainA", true},
          {"R1_2_4_b_trainA", true},
          {"R1_14_1_heartON", true},
          {"R1_16_2_1805", true}},
         {"R1_16_1_1800", "R1_1_1_a_trainA", "R1_2_3_a_trainA", "R1_45_1_a_trainA"}},
        {"TrainA_Move2",
         [](GameData& d) {
             d.AfterUseImage[2] = d.AfterUseImage[3] = true;
             d.getImage[4] = true;
         },
         nullptr,
         {-1700, -5100},
         25.4f,
         2,
         {"SE_019", "SE_034", "SE_037", "SE_004", "SE_038", "SE_038", "SE_037"},
         {-1700, -3400},
         {{"R1_40_3_leverON", true},
          {"R1_40_2_leverON", false},
          {"R1_13_1_ab_trainA", false},
          {"R1_13_2_c1_trainA", false},
          {"R1_13_3_c2_trainA", true},
          {"R1_1_2_b_trainA", false},
          {"R1_1_3_c_trainA", true},
          {"R1_2_4_b_trainA", false},
          {"R1_2_5_c_trainA", true},
          {"R1_31_1_trainON", true},
          {"R1_41_1_1805", false},
          {"R1_41_2_1810", true},
          {"R1_42_1_b_renketu", false}},
         {"R1_41_1_1805", "R1_13_1_ab_trainA", "R1_42_1_b_renketu", "R1_13_2_c1_trainA", "R1_1_2_b_trainA",
          "R1_2_4_b_trainA", "R1_45_2_b_trainA"}},
        {"TrainD_Move1",
         [](GameData& d) { d.AfterUseImage[8] = true; },
         nullptr,
         {-4300, -5100},
         14.2f,
         3,
         {"SE_034", "SE_038", "SE_041"},
         {-12100, -1700},
         {{"R1_15_3_cloverON", true},
          {"Use_Item008", false},
          {"R1_51_1_dClose", false},
          {"R1_51_2_dOpen", true},
          {"R1_14_2_cloverON", true}},
         {"R1_65_1_t1810", "R1_66_1_trainD_OFF"}},
        {"TrainE_Move1",
         [](GameData& d) { d.AfterUseImage[15] = true; },
         nullptr,
         {-16000, -15300},
         13,
         3,
         {"SE_034", "SE_035"},
         {-3000, -11900},
         {{"R1_95_2_daiON", true},
          {"Use_Item015", false},
          {"R1_68_1_trainEOFF", false},
          {"R1_68_2_trainEON", true},
          {"R1_67_2_trainEON", true},
          {"R1_51_4_trainEON", true},
          {"R1_133_2_trainEON", true}},
         {"R1_96_1_t1820", "R1_68_1_trainEOFF", "R1_67_1_trainOFF", "R1_133_1_trainOFF"}},
        {"TrainEtoF_Move1",
         [](GameData& d) {
             d.AfterUseImage[15] = d.AfterUseImage[16] = true;
             d.isRedTrain = true;
         },
         throughTheSwitch,
         {-16000, -15300},
         5.3f,
         3,
         {"SE_033", "SE_033", "SE_037", "SE_037"},
         {-3000, -11900},
         {{"R1_68_1_trainEOFF", false},
          {"R1_68_2_trainEON", false},
          {"R1_68_3_trainFON", true},
          {"R1_51_5_trainFON", true}},
         {"R1_68_1_trainEOFF", "R1_67_1_trainOFF", "R1_133_1_trainOFF"}},
        {"TrainFtoE_Move1",
         [](GameData& d) {
             d.AfterUseImage[15] = d.AfterUseImage[16] = true;
             d.isGreenTrain = true;
         },
         throughTheSwitch,
         {-16000, -15300},
         5.3f,
         3,
         {"SE_033", "SE_033", "SE_037", "SE_037"},
         {-3000, -11900},
         {{"R1_68_1_trainEOFF", false},
          {"R1_68_2_trainEON", true},
          {"R1_68_3_trainFON", false},
          {"R1_51_4_trainEON", true}},
         {"R1_68_1_trainEOFF", "R1_67_1_trainOFF", "R1_133_1_trainOFF"}},
        {"TrainF_Sealed",
         [](GameData&) {},
         [](PanelManager& p) { p.PanelMove_expand_2(95); },
         {-10800, -11900},
         6.4f,
         0,
         {"SE_000", "SE_044"},
         {-12100, -11900},
         {{"R1_111_1_Red_Obj", false}},
         {}},
        {"TrainG1_Move1",
         [](GameData& d) {
             d.AfterUseImage[15] = d.AfterUseImage[16] = d.AfterUseImage[20] = true;
             d.isRedTrain = true;
         },
         nullptr,
         {-16000, -15300},
         8.7f,
         2,
         {"SE_035", "SE_041"},
         {-9500, -11900},
         {{"R1_143_1_staOFF", false},
          {"R1_143_2_staON", true},
          {"R1_100_1_dClose", false},
          {"R1_100_2_dOpen", true},
          {"R1_95_4_staON", true},
          {"R1_68_2_trainEON", true}},
         {"R1_144_1_trainOFF"}},
        {"TrainG2_Move1",
         [](GameData& d) {
             d.AfterUseImage[15] = d.AfterUseImage[16] = d.AfterUseImage[20] = true;
             d.isRedTrain = true;
         },
         nullptr,
         {-16000, -15300},
         13.5f,
         5,
         {"SE_037", "SE_038", "SE_035", "SE_041"},
         {-9500, -11900},
         {{"R1_143_2_staON", true},
          {"R1_100_1_dClose", false},
          {"R1_100_2_dOpen", true},
          {"R1_68_1_trainEOFF", false},
          {"R1_68_2_trainEON", true},
          {"R1_68_3_trainFON", false}},
         {"R1_68_1_trainEOFF", "R1_67_1_trainOFF", "R1_133_1_trainOFF", "R1_144_1_trainOFF"}},
        {"ToyTrain",
         [](GameData& d) { d.AfterUseImage[19] = d.AfterUseImage[17] = true; },
         nullptr,
         {-21200, -15300},
         6.5f,
         2,
         {"SE_048"},
         {-21200, -15300},
         {{"R1_157_4_kaisyu", true}, {"R1_157_2_lightON", false}},
         {"R1_158_1", "R1_158_2"}},
        {"Yukichi",
         [](GameData& d) { d.AfterUseImage[22] = d.AfterUseImage[24] = true; },
         nullptr,
         {-1700, -22100},
         2.5f,
         0,
         {"SE_049", "SE_016"},
         {-1700, -22100},
         {{"R1_161_2_billON", false}, {"R1_161_1_cardON", false}, {"R1_161_3_FullcardON", true}},
         {}},
        {"ChargedIC",
         [](GameData& d) {
             d.AfterUseImage[22] = d.AfterUseImage[24] = d.AfterUseImage[25] = true;
             d.getImage[25] = true;
         },
         nullptr,
         {-1700, -22100},
         2.5f,
         0,
         {"SE_050", "SE_028"},
         {-3000, -22100},
         {{"R1_156_1_icOFF", true},
          {"R1_156_2_icON", false},
          {"R1_155_1_close", false},
          {"R1_155_2_open", true},
          {"R1_161_3_FullcardON", false}},
         {}},
        {"Juice_Lunch_Cor",
         [](GameData& d) { d.AfterUseImage[0] = d.AfterUseImage[1] = true; },
         [](PanelManager& p) { p.Juice_Lunch(); },
         {-4300, -3400},
         1,
         0,
         {"SE_010"},
         {-4300, -3400},
         {{"R1_12_2_jON", true},
          {"R1_12_3_fON", true},
          {"R1_12_4_open_bON", true},
          {"Use_Item000", false},
          {"Use_Item001", false}},
         {}},
    };
}

struct TrainTable : TrainGame {
    void start(const Expected& e) {
        if (e.starter)
            e.starter(pm());
        else
            sequencer().start(e.sequence);
    }
};

TEST_F(TrainGame, EverySequenceIsRegisteredByItsName) {
    for (const Expected& e : expectations())
        EXPECT_NE(game->engine().routines().sequence(e.sequence), nullptr) << e.sequence;
    EXPECT_NE(game->engine().routines().call("Juice_Lunch"), nullptr);
    EXPECT_TRUE(game->engine().operations().has("PanelManager.Juice_Lunch"));
}

TEST_F(TrainTable, EachSequenceTakesItsTimePlaysItsSoundsAndEndsOnTheSavedScene) {
    for (const Expected& e : expectations()) {
        SCOPED_TRACE(e.sequence);
        boot();
        e.save(data());
        standAt(e.from);
        start(e);
        ASSERT_TRUE(sequencer().isRunning(e.sequence));
        const bool juice = std::string(e.sequence) == "Juice_Lunch_Cor";

        // From its first step the player can only watch: no arrows, and (but for the juice and lunch,
        // which keep the chrome) the shield up and clear.
        EXPECT_EQ(arrows(), "---");
        if (!juice) {
            EXPECT_TRUE(pm().BlackPanel_zero->activeSelf());
            EXPECT_EQ(pm().BlackPanel_zero->color().a, 0);
            EXPECT_EQ(chromeShown(), 0);
        }

        const int frames = runToEnd(e.sequence, kExactDt);
        const int expected = int(std::lround(e.seconds / kExactDt)) + e.instantSteps;
        EXPECT_LE(std::abs(frames - expected), kFramesAllowed)
            << "took " << frames << " frames, " << frames * kExactDt << " s";
        EXPECT_EQ(audio.take(), e.sounds);
        EXPECT_EQ(pm().cameraXpos, e.to.x);
        EXPECT_EQ(pm().cameraYpos, e.to.y);
        EXPECT_EQ(pm().worldRoot->localPosition(), (Vec3{e.to.x, e.to.y, 0}));
        EXPECT_FALSE(pm().BlackPanel_zero->activeSelf());
        EXPECT_EQ(pm().BlackPanel_zero->color().a, 0);
        for (const auto& [name, shown] : e.active) EXPECT_EQ(active(name), shown) << name;
        for (const char* name : e.opaque) EXPECT_EQ(alpha(name), 1) << name;
        if (std::string(e.sequence) == "TrainF_Sealed") {
            // The doors-locked message has the screen now; it gives the chrome back itself.
            EXPECT_TRUE(sequencer().isRunning("SliderNum_4"));
            EXPECT_EQ(pm().Slider[4]->localPosition(), (Vec3{0, 0, 0}));
            EXPECT_EQ(chromeShown(), 0);
            EXPECT_EQ(arrows(), "---");
        } else {
            EXPECT_EQ(chromeShown(), 13);
            const auto [now, own] = arrowsAndThoseOfTheView();
            EXPECT_EQ(now, own);
        }
    }
}

// The sequences are presentation: what they show at the end is what the save already said, so running
// the rebuild again changes nothing.
TEST_F(TrainTable, TheEndStateIsTheRebuildOfTheSave) {
    for (const Expected& e : expectations()) {
        if (std::string(e.sequence) == "TrainF_Sealed") continue;
        SCOPED_TRACE(e.sequence);
        boot();
        e.save(data());
        standAt(e.from);
        start(e);
        runToEnd(e.sequence, kExactDt);
        std::vector<bool> before;
        for (const auto& [name, shown] : e.active) before.push_back(active(name));
        pm().All_PanelChange();
        size_t i = 0;
        for (const auto& entry : e.active) EXPECT_EQ(active(entry.first), before[i++]) << entry.first;
    }
}

// The step is used up as the train is called, so the train is saved then too: a kill during the ride
// comes back to the red train at the platform, never to a used step and no train.
TEST_F(TrainGame, TheRedTrainIsSavedAsItIsCalledAndIsThereAfterAKillOnTheWay) {
    for (bool already : {false, true}) {
        SCOPED_TRACE(already ? "already set" : "not set");
        boot();
        data().AfterUseImage[15] = true;
        data().isRedTrain = already;
        game->store().Save();
        game->beginEvent();
        sequencer().start("TrainE_Move1");
        game->endEvent();
        EXPECT_TRUE(data().isRedTrain);
        game->frame(1.0f / 60);
        // Killed two seconds into the ride: a fresh game on the same folder.
        for (int i = 0; i < 120; ++i) game->frame(1.0f / 60);
        game.reset();
        game = std::make_unique<Game>(services);
        game->start();
        EXPECT_TRUE(data().isRedTrain);
        EXPECT_FALSE(data().isGreenTrain);
        EXPECT_TRUE(active("R1_68_2_trainEON")) << "the red train stands at the platform";
    }
}

TEST_F(TrainGame, TheAlarmFlashesThreeTimesAndEndsDarkAndHidden) {
    data().isGreenSealed = true;
    standAt({-12100, -11900});
    sequencer().start("TrainF_Sealed");
    SceneObject& red = *pm().R1_111_1_Red;
    int flashes = 0;
    bool rising = false;
    while (sequencer().isRunning("TrainF_Sealed")) {
        const float before = red.color().a;
        game->frame(1.0f / 60);
        const float a = red.color().a;
        if (a > before) rising = true;
        if (rising && a == 0.6f) {
            ++flashes;
            rising = false;
        }
        EXPECT_EQ(red.color().r, 1);
        EXPECT_EQ(red.color().g, 0);
        EXPECT_EQ(red.color().b, 0);
        EXPECT_LE(a, 0.6f);
    }
    EXPECT_EQ(flashes, 3);
    EXPECT_FALSE(pm().R1_111_1_Red_Obj->activeSelf());
    EXPECT_EQ(red.color(), (Color{1, 0, 0, 0}));
    // The message runs its three seconds and gives the player the train.
    runToEnd("SliderNum_4", 1.0f / 60);
    EXPECT_EQ(chromeShown(), 13);
    const auto [now, own] = arrowsAndThoseOfTheView();
    EXPECT_EQ(now, own);
    EXPECT_FALSE(pm().R1_111_1_Red_Obj->activeSelf());
}

// While one state cross-fades into another only one of them has words on screen: two labels in one
// place, the old fading over the new, would be read as one jumble. Once restored, the faded state has
// its words back for the next time it shows.
TEST_F(TrainGame, CrossFadingStatesNeverShowTwoLabelsInOnePlace) {
    struct Case {
        const char* sequence;
        std::function<void(GameData&)> before, starter; // the state shown, then the starter's change
        View from;
        const char* faded;
        const char* words;
    } cases[] = {
        {"TrainA_Move1",
         [](GameData&) {},
         [](GameData& d) { d.AfterUseImage[2] = true; },
         {-4300, -5100},
         "R1_16_1_1800",
         "18:00"},
        {"TrainA_Move2",
         [](GameData& d) { d.AfterUseImage[2] = true; },
         [](GameData& d) { d.AfterUseImage[3] = d.getImage[4] = true; },
         {-1700, -5100},
         "R1_41_1_1805",
         "18:05"},
        // The toy train's three places on its track are drawings without words, so it has none to cross.
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sequence);
        boot();
        c.before(data());
        pm().All_PanelChange();
        standAt(c.from);
        c.starter(data());
        sequencer().start(c.sequence);
        int frames = 0, overlaps = 0;
        while (sequencer().isRunning(c.sequence) && frames < 4000) {
            game->frame(kExactDt);
            ++frames;
            DrawList list;
            drawScene(list, game->engine().scene(), ScreenMapping({1080, 1920}));
            // Words under a later opaque picture are hidden by it, as the stacked states at rest are.
            std::vector<const DrawCommand*> words;
            for (size_t i = 0; i < list.size(); ++i) {
                const DrawCommand& d = list[i];
                if (d.kind != DrawCommand::Kind::Text || !d.object || !d.object->name().starts_with("R1_"))
                    continue;
                bool covered = false;
                for (size_t k = i + 1; k < list.size() && !covered; ++k)
                    covered = list[k].kind != DrawCommand::Kind::Text && list[k].color.a >= 1 &&
                              list[k].object != d.object && list[k].rect.intersects(d.rect);
                if (!covered) words.push_back(&d);
            }
            for (size_t i = 0; i < words.size(); ++i)
                for (size_t j = i + 1; j < words.size(); ++j)
                    if (words[i]->object != words[j]->object && words[i]->rect.intersects(words[j]->rect) &&
                        overlaps++ == 0)
                        ADD_FAILURE() << "frame " << frames << ": \"" << words[i]->text << "\" and \""
                                      << words[j]->text << "\" drawn in one place";
        }
        EXPECT_EQ(overlaps, 0);
        const SceneObject* faded = object(c.faded);
        ASSERT_TRUE(faded && faded->text());
        EXPECT_EQ(*faded->text(), c.words);
    }
}

// The lever's ride fades six images out and used to leave them so: after a new game in the same run the
// trains and the coupling would have come back invisible.
TEST_F(TrainGame, TheLeversRideLeavesNoImageTransparent) {
    const char* faded[] = {"R1_41_1_1805",      "R1_13_1_ab_trainA", "R1_42_1_b_renketu",
                           "R1_13_2_c1_trainA", "R1_1_2_b_trainA",   "R1_2_4_b_trainA"};
    data().AfterUseImage[2] = data().AfterUseImage[3] = true;
    data().getImage[4] = true;
    sequencer().start("TrainA_Move2");
    runToEnd("TrainA_Move2", 1.0f / 60);
    for (const char* name : faded) {
        EXPECT_EQ(alpha(name), 1) << name;
        // Hidden instead, so the views look as the ride left them.
        EXPECT_FALSE(active(name)) << name;
    }
    EXPECT_TRUE(pm().R1_41_2_1810->activeSelf());

    // A new game: the train stands coupled again, and the first move shows it opaque.
    *game->store().data = GameData{};
    pm().All_PanelChange();
    EXPECT_TRUE(pm().R1_13_1_ab_trainA->activeSelf());
    EXPECT_EQ(pm().R1_13_1_ab_trainA->color().a, 1);
    data().AfterUseImage[2] = true;
    sequencer().start("TrainA_Move1");
    runToEnd("TrainA_Move1", 1.0f / 60);
    for (const char* name : {"R1_1_2_b_trainA", "R1_2_4_b_trainA", "R1_13_1_ab_trainA"}) {
        EXPECT_TRUE(active(name)) << name;
        EXPECT_EQ(alpha(name), 1) << name;
    }
}

// Train A is seen from platform 1 (-1700, -1700), the lockers' end (-1700, -3400) and picture 45: at every
// frame of both rides each view shows it at the same stage, and once it has left no view shows it.
TEST_F(TrainGame, TrainAIsAtOneStageInEveryViewOfPlatform1AtEveryFrame) {
    const char* stages[][3] = {{"R1_1_1_a_trainA", "R1_2_3_a_trainA", "R1_45_1_a_trainA"},
                               {"R1_1_2_b_trainA", "R1_2_4_b_trainA", "R1_45_2_b_trainA"},
                               {"R1_1_3_c_trainA", "R1_2_5_c_trainA", "R1_45_3_c_trainA"}};
    auto shown = [&](const char* name) { return active(name) ? alpha(name) : 0.0f; };
    struct Ride {
        const char* sequence;
        std::function<void(GameData&)> starter;
    } rides[] = {{"TrainA_Move1", [](GameData& d) { d.AfterUseImage[2] = true; }},
                 {"TrainA_Move2", [](GameData& d) { d.AfterUseImage[3] = d.getImage[4] = true; }}};
    for (const Ride& r : rides) {
        SCOPED_TRACE(r.sequence);
        r.starter(data());
        sequencer().start(r.sequence);
        int frames = 0, apart = 0;
        while (sequencer().isRunning(r.sequence) && frames++ < 4000) {
            game->frame(kExactDt);
            for (const auto& stage : stages)
                for (const char* other : {stage[1], stage[2]})
                    if (std::abs(shown(stage[0]) - shown(other)) > 1e-4f && apart++ == 0)
                        ADD_FAILURE() << "frame " << frames << ": " << stage[0] << " at " << shown(stage[0])
                                      << ", " << other << " at " << shown(other);
        }
        EXPECT_EQ(apart, 0);
    }
    // Gone from every view, the one it was coupled in too.
    for (const char* name : {"R1_1_1_a_trainA", "R1_1_2_b_trainA", "R1_2_3_a_trainA", "R1_2_4_b_trainA",
                             "R1_13_1_ab_trainA", "R1_13_2_c1_trainA"})
        EXPECT_FALSE(active(name)) << name;
}

// Item 020 fixes the trains for good: the ride that follows depends on the train at the platform.
TEST_F(TrainGame, Item020PlaysTheRideOfTheTrainAtThePlatform) {
    struct Case {
        bool red, green;
        const char* ride; // nullptr: the item is used up and nothing plays
    } cases[] = {{true, false, "TrainG1_Move1"}, {false, true, "TrainG2_Move1"}, {false, false, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ride ? c.ride : "no train");
        boot();
        data().AfterUseImage[15] = data().AfterUseImage[16] = true;
        data().isRedTrain = c.red;
        data().isGreenTrain = c.green;
        pm().All_PanelChange();
        standAt({-16000, -15300});
        game->items().isUseItems[20] = true;
        game->items().Use_Item020();
        for (const char* ride : {"TrainG1_Move1", "TrainG2_Move1"})
            EXPECT_EQ(sequencer().isRunning(ride), c.ride && std::string(ride) == c.ride) << ride;
        if (!c.ride) continue;
        // The green train is seen leaving before the red one comes in.
        bool greenSeenLeaving = false;
        while (sequencer().isRunning(c.ride)) {
            game->frame(1.0f / 60);
            if (pm().cameraXpos == -3000 && pm().R1_68_3_trainFON->activeSelf()) greenSeenLeaving = true;
        }
        EXPECT_EQ(greenSeenLeaving, c.green);
        EXPECT_EQ(pm().cameraXpos, -9500);
        EXPECT_EQ(pm().cameraYpos, -11900);
        EXPECT_TRUE(pm().R1_100_2_dOpen->activeSelf());
        EXPECT_TRUE(pm().R1_68_2_trainEON->activeSelf());
        EXPECT_FALSE(pm().R1_68_3_trainFON->activeSelf());
        EXPECT_EQ(pm().R1_68_1_trainEOFF->color().a, 1);
        EXPECT_EQ(pm().R1_144_1_trainOFF->color().a, 1);
    }
}

// The second of juice and lunch to be set down opens the box.
TEST_F(TrainGame, JuiceAndLunchHideOnlyTheArrows) {
    data().AfterUseImage[1] = true;
    standAt({-4300, -3400});
    const std::string arrowsBefore = arrows();
    game->items().isUseItems[0] = true;
    game->items().Use_Item000();
    EXPECT_TRUE(sequencer().isRunning("Juice_Lunch_Cor"));
    EXPECT_EQ(arrows(), "---");
    EXPECT_EQ(chromeShown(), 13);
    EXPECT_FALSE(pm().BlackPanel_zero->activeSelf());
    runToEnd("Juice_Lunch_Cor", 1.0f / 60);
    EXPECT_EQ(audio.take(), (std::vector<std::string>{"SE_028", "SE_010"}));
    EXPECT_EQ(arrows(), arrowsBefore);
    EXPECT_EQ(chromeShown(), 13);
    EXPECT_TRUE(pm().R1_12_4_open_bON->activeSelf());
}

// Closing the train switch leaves the black panel opaque; a prop that never darkens must still be seen.
TEST_F(TrainGame, APropPlaysInViewAfterTheTrainSwitchWasClosed) {
    standAt({-16000, -15300});
    pm().PanelMove_expand_2(91);
    pm().PanelMove_expand_2(92);
    ASSERT_EQ(pm().BlackPanel_zero->color().a, 1);
    data().AfterUseImage[17] = data().AfterUseImage[19] = true;
    standAt({-21200, -15300});
    sequencer().start("ToyTrain");
    while (sequencer().isRunning("ToyTrain")) {
        ASSERT_EQ(pm().BlackPanel_zero->color().a, 0);
        game->frame(1.0f / 60);
    }
}

} // namespace
} // namespace terminus
