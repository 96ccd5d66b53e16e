/*
 * Checks what follows a solved mystery: the timed sequence that MysteryClearMove starts, and the
 * clearPanelMove functions that show or hide scene objects according to the saved flags. Sequence
 * tests step frames and compare the view, arrows, sounds and remembered view. Panel tests set
 * flags in data(), put the objects in wrong states with scramble(), run the move and compare
 * activeOf() with the expected names. Further tests compare the moves with the restoration,
 * restart from a save, and hold the static tables against the scene. Flags outlast a loop pass, so
 * loops over flag combinations begin each one with clearEverything().
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "game/game.hpp"
#include "navigation/arrow_tables.hpp"
#include "navigation/clear_tables.hpp"
#include "navigation/panel_manager.hpp"
#include "state/game_data_manager.hpp"
#include "support/game_fixture.hpp"

namespace terminus {
namespace {

using Names = std::vector<const char*>;

// A started game on the shipped content and a fresh data folder, with the effects recorded.
struct ClearFlow : testing::GameFixture {
    // Because SetArrows runs here, the view also becomes the remembered one, which gives later
    // checks a known value to compare with.
    void go(float x, float y) {
        pm().SetView(x, y);
        pm().SetArrows();
    }
    // The result holds a text when the call failed. ASSERT_FALSE leaves this helper, not the test
    // that called it, so the test goes on after a failed call.
    void call(const std::string& operation) {
        auto error = game->engine().operations().call(operation, std::nullopt);
        ASSERT_FALSE(error) << *error;
    }
    // EXPECT_TRUE records an unknown name but does not stop, so null can be returned; activeOf()
    // and scramble() test for it before use.
    SceneObject* object(const char* name) {
        SceneObject* o = game->resolve(name);
        EXPECT_TRUE(o) << "no object " << name;
        return o;
    }
    std::string arrows() {
        return std::string(pm().left_arrow->activeSelf() ? "L" : "-") +
               (pm().right_arrow->activeSelf() ? "R" : "-") + (pm().back_arrow->activeSelf() ? "B" : "-");
    }
    // The coordinates are cut to int, which loses nothing for the whole-number views used here and
    // makes the text comparable with at().
    std::string view() {
        return "(" + std::to_string(int(pm().cameraXpos)) + ", " + std::to_string(int(pm().cameraYpos)) + ")";
    }
    // This reads the saved record, not the panel manager, so it can differ from view() while a
    // sequence runs.
    std::string remembered() {
        return "(" + std::to_string(int(data().before_cameraXpos)) + ", " +
               std::to_string(int(data().before_cameraYpos)) + ")";
    }
    // The active flags of `all`, as the names of those that are active.
    std::string activeOf(const Names& all) {
        // The names come out in the order of `all`. The result is compared as text with join(), so
        // an expected list must keep its names in that same order.
        std::string s;
        for (const char* n : all)
            if (SceneObject* o = object(n); o && o->activeSelf()) s += std::string(s.empty() ? "" : " ") + n;
        return s;
    }
    std::string join(const Names& names) {
        std::string s;
        for (const char* n : names) s += std::string(s.empty() ? "" : " ") + n;
        return s;
    }
    // Puts every object in the opposite of `expected`, so that a move that forgets one shows up.
    void scramble(const Names& all, const Names& expected) {
        // The string_view makes std::find compare the text of the names; two const char* values
        // would be compared by address.
        for (const char* n : all)
            if (SceneObject* o = object(n))
                o->setActive(std::find(expected.begin(), expected.end(), std::string_view(n)) ==
                             expected.end());
    }
    // Just these three flag arrays are reset. The rest of the record, such as the remembered view,
    // stays, and so does the scene: objects change when a move runs, not when a flag does.
    void clearEverything() {
        GameData& d = data();
        std::fill(std::begin(d.isClear_m), std::end(d.isClear_m), false);
        std::fill(std::begin(d.getImage), std::end(d.getImage), false);
        std::fill(std::begin(d.AfterUseImage), std::end(d.AfterUseImage), false);
    }
};

// Gives the same text form as view() and remembered(), so a failed comparison prints both
// positions readably.
std::string at(float x, float y) {
    return "(" + std::to_string(int(x)) + ", " + std::to_string(int(y)) + ")";
}

// What each clear sequence shows (M15 has its own test).
struct SequenceCase {
    int mystery;
    // The view shown for the first second, while no arrow is active.
    float clearX, clearY;
    // The one sound expected, at the end of that second.
    const char* sound;
    // The view that the sequence moves to in the same frame as the sound.
    float rewardX, rewardY;
    const char* arrows;    // at the reward view
    bool rememberReward;   // the reward view becomes the remembered view
    const char* shownOpen; // one object that the clear opens
};
const SequenceCase kSequenceCases[] = {
    {0, -6900, -3400, "SE_001", -4300, -3400, "--B", true, "R1_6_2_dOpenjON"},
    {1, -10800, -3400, "SE_001", -4300, -3400, "--B", true, "R1_6_5_dOpenfON"},
    {2, -16000, -3400, "SE_001", -13400, -3400, "--B", true, "R1_21_2_openLON"},
    // M3's reward view is a close-up that is never remembered.
    {3, -5600, -6800, "SE_036", -4300, -6800, "--B", false, "R1_24_2_acm3_kON"},
    {4, -9500, -8500, "SE_001", -6900, -8500, "--B", true, "R1_36_2_dOpen"},
    {5, -17300, -5100, "SE_030", -14700, -5100, "--B", true, "R1_46_2_keyON"},
    {6, -5600, -10200, "SE_030", -3000, -10200, "--B", true, "R1_54_2_cON"},
    {7, -23800, -5100, "SE_040", -21200, -5100, "--B", true, "R1_62_2_open"},
    {8, -5600, -17000, "SE_030", -3000, -17000, "--B", true, "R1_73_2_open"},
    {9, -8200, -13600, "SE_040", -5600, -13600, "--B", true, "R1_84_2_open"},
    {10, -13400, -13600, "SE_028", -9500, -13600, "--B", true, "R1_90_3_petONdaiON"},
    {11, -8200, -11900, "SE_041", -5600, -11900, "--B", true, "R1_97_2_open"},
    {12, -5600, -18700, "SE_040", -3000, -18700, "--B", true, "R1_102_2_open"},
    {13, -23800, -11900, "SE_040", -25100, -11900, "--B", true, "R1_121_2_open"},
    {14, -9500, -18700, "SE_040", -6900, -18700, "--B", true, "R1_123_2_open"},
    // M16 stays where it is solved.
    {16, -12100, -17000, "SE_028", -12100, -17000, "--B", true, "R1_141_1_sensuTao"},
    {17, -8200, -23800, "SE_010", -5600, -23800, "--B", true, "R1_151_2_open"},
};

TEST_F(ClearFlow, EachClearSequenceShowsItsClearViewThenPlaysAndMovesToItsRewardAfterOneSecond) {
    for (const SequenceCase& c : kSequenceCases) {
        SCOPED_TRACE("M" + std::to_string(c.mystery));
        clearEverything();
        go(-1700, -1700);
        ASSERT_EQ(remembered(), at(-1700, -1700));
        // The flag has to be set before the move starts, because the objects shown at the end
        // follow it; with the flag unset the closed ones would appear.
        data().isClear_m[c.mystery] = true;
        // With item 014 used, M10 solved and item 015 not taken, bottleRow() includes
        // R1_90_3_petONdaiON, the object named in the M10 row. Without item 014 just
        // R1_90_1_petOFF would show.
        data().AfterUseImage[14] = c.mystery == 10; // the bottle stands where M10 is solved
        // Taking the sounds also empties the recording, so what earlier steps played cannot count
        // for this case.
        audio.take();

        pm().MysteryClearMove(c.mystery);
        const std::string name = "M" + std::to_string(c.mystery) + "_clear_Coroutine";
        EXPECT_TRUE(game->engine().sequencer().isRunning(name));
        EXPECT_EQ(arrows(), "---");
        EXPECT_EQ(view(), at(c.clearX, c.clearY));
        EXPECT_EQ(pm().worldRoot->localPosition(), (Vec3{c.clearX, c.clearY, 0}));
        EXPECT_EQ(remembered(), at(-1700, -1700)); // nothing is remembered before the end

        // One frame short of a second nothing may have changed yet; the single frame after it must
        // bring the sound, the view, the arrows and the opened object together.
        frames(59);
        EXPECT_EQ(view(), at(c.clearX, c.clearY));
        EXPECT_EQ(arrows(), "---");
        EXPECT_TRUE(audio.take().empty());
        // The solved flag is already set, yet the object must stay hidden until the sequence
        // reaches its panel move.
        EXPECT_FALSE(object(c.shownOpen)->activeSelf());

        frames(1);
        EXPECT_EQ(audio.take(), (std::vector<std::string>{c.sound}));
        EXPECT_EQ(view(), at(c.rewardX, c.rewardY));
        EXPECT_EQ(pm().worldRoot->localPosition(), (Vec3{c.rewardX, c.rewardY, 0}));
        EXPECT_EQ(arrows(), c.arrows);
        // For M3 the remembered view stays at (-1700, -1700), where go() left it, although the
        // current view is the reward view.
        EXPECT_EQ(remembered(), c.rememberReward ? at(c.rewardX, c.rewardY) : at(-1700, -1700));
        EXPECT_TRUE(object(c.shownOpen)->activeSelf());
        EXPECT_FALSE(game->engine().sequencer().isRunning(name));
    }
}

TEST_F(ClearFlow, M15WalksToTheSignalTurnsItBlueAndShowsItsMessage) {
    go(-3000, -20400);
    pm().AllUI_true(); // in the game, not at the title
    data().isClear_m[15] = true;
    audio.take();
    // The whole course in frames: clear view at 0, signal view at 60, sound and blue signal at
    // 120, message at 180, message gone at 360.
    pm().MysteryClearMove(15);
    EXPECT_EQ(arrows(), "---");
    EXPECT_EQ(view(), at(-5600, -20400));
    EXPECT_EQ(pm().worldRoot->localPosition(), (Vec3{-5600, -20400, 0}));

    frames(60); // step 2: the signal's view, still without arrows
    EXPECT_EQ(view(), at(-3000, -20400));
    EXPECT_EQ(pm().worldRoot->localPosition(), (Vec3{-3000, -20400, 0}));
    EXPECT_EQ(arrows(), "---");
    EXPECT_TRUE(audio.take().empty());
    // The record already says solved, but the signal stays red until step 3 runs the panel move.
    EXPECT_TRUE(object("R1_134_1_red")->activeSelf());

    frames(59);
    EXPECT_TRUE(audio.take().empty());
    frames(1); // step 3: the sound and the blue signal
    EXPECT_EQ(audio.take(), (std::vector<std::string>{"SE_011"}));
    EXPECT_TRUE(object("R1_134_2_blue")->activeSelf());
    EXPECT_FALSE(object("R1_134_1_red")->activeSelf());
    // The message is still parked and the chrome still visible, because both change one second
    // after the signal does.
    EXPECT_EQ(pm().Slider[6]->localPosition(), (Vec3{-2000, 0, 0}));
    EXPECT_TRUE(pm().ItemBoxes->activeSelf());

    frames(60); // step 4: the message, with the chrome out of the way
    EXPECT_EQ(pm().Slider[6]->localPosition(), (Vec3{0, 0, 0}));
    EXPECT_FALSE(pm().ItemBoxes->activeSelf());
    EXPECT_EQ(arrows(), "---");
    // The clear sequence is over while its message is still in, so the message runs on by itself
    // and brings back the chrome and arrows when it ends.
    EXPECT_FALSE(game->engine().sequencer().isRunning("M15_clear_Coroutine"));

    // Three seconds is how long this panel stays in. Its end sets the arrows again, and with them
    // the remembered view.
    frames(180);
    EXPECT_EQ(pm().Slider[6]->localPosition(), (Vec3{-2000, 0, 0}));
    EXPECT_TRUE(pm().ItemBoxes->activeSelf());
    EXPECT_EQ(arrows(), "--B");
    EXPECT_EQ(view(), at(-3000, -20400));
    EXPECT_EQ(remembered(), at(-3000, -20400));
    EXPECT_TRUE(audio.take().empty());
}

TEST_F(ClearFlow, OnlyMysteriesZeroToSeventeenHaveAClearSequence) {
    go(-1700, -1700);
    // The count is taken beforehand and compared later, so sequences that the started game may
    // already be running do not matter.
    const size_t running = game->engine().sequencer().running();
    // -1 and 18 lie just outside the range from 0 to 17, and 100 lies far beyond it.
    for (int n : {18, -1, 100}) {
        SCOPED_TRACE(n);
        pm().MysteryClearMove(n);
        // A valid number hides the arrows at once, so arrows that stay show that nothing was
        // started.
        EXPECT_EQ(arrows(), "LR-");
        EXPECT_EQ(game->engine().sequencer().running(), running);
    }
    // Two seconds is longer than the one-second wait before a move, so a late change of view or a
    // late sound would be caught too.
    frames(120);
    EXPECT_EQ(view(), at(-1700, -1700));
    EXPECT_TRUE(audio.take().empty());
    // An unknown number is ignored quietly: it must not be logged as an error either.
    for (const LogEntry& e : log.entries) EXPECT_NE(e.level, LogLevel::Error) << e.text;
}

TEST_F(ClearFlow, ClearSequencesAndClearPanelMovesAreCalledByName) {
    for (int m = 0; m < 18; ++m) {
        SCOPED_TRACE("M" + std::to_string(m));
        const std::string n = std::to_string(m);
        EXPECT_TRUE(game->engine().routines().sequence("M" + n + "_clear_Coroutine"));
        EXPECT_TRUE(game->engine().operations().has("PanelManager.M" + n + "_clearPanelMove"));
    }
    // This operation takes the mystery number as an int, unlike the clearPanelMove operations,
    // which call() runs without an argument.
    EXPECT_EQ(game->engine().operations().arity("PanelManager.MysteryClearMove"), Operations::Arity::Int);
    go(-1700, -1700);
    data().isClear_m[4] = true;
    // The result is the error, so false means that the call went through.
    ASSERT_FALSE(game->engine().operations().call("PanelManager.MysteryClearMove", 4));
    EXPECT_EQ(arrows(), "---");
    frames(60);
    EXPECT_EQ(view(), at(-6900, -8500));
}

// A second clear while one runs: both move the view, the later one last.
TEST_F(ClearFlow, TwoClearSequencesAtOnceEndOnTheLaterOnesRewardView) {
    go(-1700, -1700);
    // Both flags are set up front, so the panel moves of both sequences find their mystery solved.
    data().isClear_m[0] = data().isClear_m[2] = true;
    pm().MysteryClearMove(0);
    frames(30);
    // M0 began at frame 0 and M2 begins at frame 30, so they end at frames 60 and 90, each with
    // its own one-second wait.
    pm().MysteryClearMove(2);
    EXPECT_EQ(view(), at(-16000, -3400));
    frames(30);
    // M0 finishes in the middle of M2's wait and still moves to its own reward view and sets the
    // arrows; M2 then takes the view away again at frame 90.
    EXPECT_EQ(view(), at(-4300, -3400));
    EXPECT_EQ(arrows(), "--B");
    frames(30);
    EXPECT_EQ(view(), at(-13400, -3400));
    EXPECT_EQ(audio.take(), (std::vector<std::string>{"SE_001", "SE_001"}));
    EXPECT_TRUE(object("R1_6_2_dOpenjON")->activeSelf());
    EXPECT_TRUE(object("R1_21_2_openLON")->activeSelf());
}

// The lids and doors: closed, open with the reward, emptied.
struct LidCase {
    int mystery;
    // Index in getImage of the item whose taking empties the lid.
    int item; // -1: two states
    // Exactly one of the three lists is active at a time. Their lengths may differ: M0 has one
    // closed object but three emptied ones.
    Names closed, open, emptied;
};
// M10, M13, M15 and M16 are absent because they depend on more flags or share objects, and they
// have tests of their own.
const LidCase kLidCases[] = {
    {0,
     0,
     {"R1_6_1_dClosejON"},
     {"R1_6_2_dOpenjON"},
     {"R1_6_3_dOpenjOFF", "R1_5_1_dClosejOFF", "R1_2_1_dClosejOFF"}},
    {1,
     1,
     {"R1_6_4_dClosefON"},
     {"R1_6_5_dOpenfON"},
     {"R1_6_6_dOpenfOFF", "R1_5_2_dClosefOFF", "R1_2_2_dClosefOFF"}},
    {2, 3, {"R1_21_1_close"}, {"R1_21_2_openLON"}, {"R1_21_3_openLOFF"}},
    {3, 4, {"R1_24_1_bcm3"}, {"R1_24_2_acm3_kON"}, {"R1_24_3_acm3_kOFF"}},
    {4, -1, {"R1_36_1_dClose"}, {"R1_36_2_dOpen"}, {}},
    {5, 5, {"R1_46_1_dClose"}, {"R1_46_2_keyON"}, {"R1_46_3_keyOFF"}},
    {6,
     7,
     {"R1_2_6_coON", "R1_54_1_close"},
     {"R1_2_7_coOFF", "R1_54_2_cON"},
     {"R1_2_8_typeON", "R1_54_3_cOFF"}},
    {7, 8, {"R1_62_1_close"}, {"R1_62_2_open"}, {"R1_62_3_cloverOFF"}},
    {8, 9, {"R1_73_1_close"}, {"R1_73_2_open"}, {"R1_73_3_hasamiOFF"}},
    {9, 13, {"R1_84_1_close"}, {"R1_84_2_open"}, {"R1_84_3_driverOFF"}},
    {11, -1, {"R1_97_1_close"}, {"R1_97_2_open"}, {}},
    {12, 16, {"R1_102_1_close"}, {"R1_102_2_open"}, {"R1_102_3_spaOFF"}},
    {14, 19, {"R1_123_1_close"}, {"R1_123_2_open"}, {"R1_123_3_lightOFF"}},
    {17, 22, {"R1_151_1_close"}, {"R1_151_2_open"}, {"R1_151_3_cardOFF"}},
};

TEST_F(ClearFlow, EveryLidShowsClosedOpenOrEmptiedFromTheSave) {
    for (const LidCase& c : kLidCases) {
        // The union of the three lists is both scrambled and checked, so an object wrongly left on
        // from another state is found.
        Names all = c.closed;
        all.insert(all.end(), c.open.begin(), c.open.end());
        all.insert(all.end(), c.emptied.begin(), c.emptied.end());
        struct State {
            const char* name;
            bool solved, taken;
            // Refers to a list in the static table, so nothing is copied and the list outlives the
            // state.
            const Names& expected;
        };
        // The second row sets the item without the solved flag: the lid must stay closed, since
        // the item counts only once the mystery is solved.
        std::vector<State> states = {{"closed", false, false, c.closed},
                                     {"closed, reward item held already", false, true, c.closed},
                                     {"open with reward", true, false, c.open}};
        // A lid without an item is tested with every getImage flag set, which shows that no item
        // can change its open state.
        if (c.item >= 0)
            states.push_back({"emptied", true, true, c.emptied});
        else
            states.push_back({"open, some other item held", true, true, c.open});
        for (const State& s : states) {
            SCOPED_TRACE("M" + std::to_string(c.mystery) + " " + s.name);
            clearEverything();
            data().isClear_m[c.mystery] = s.solved;
            if (c.item >= 0)
                data().getImage[c.item] = s.taken;
            else
                std::fill(std::begin(data().getImage), std::end(data().getImage), s.taken);
            scramble(all, s.expected);
            call("PanelManager.M" + std::to_string(c.mystery) + "_clearPanelMove");
            EXPECT_EQ(activeOf(all), join(s.expected));
        }
    }
}

// M10's nine objects follow the bottle block of the restoration, row by row.
const Names kBottle = {"R1_90_1_petOFF",      "R1_90_2_petON", "R1_90_3_petONdaiON",
                       "R1_90_4_petONdaiOFF", "R1_83_1_petON", "R1_83_2_petONdaiON",
                       "R1_83_3_petONdaiOFF", "R1_71_1_petON", "R1_71_2_petONdaiOFF"};
// Item 014 decides first: unused, neither other flag matters. With it used, the solved flag and
// item 015 choose among four rows. Used, unsolved and 015 already taken gives R1_90_1_petOFF
// again, the same as never used.
Names bottleRow(bool used014, bool clear10, bool got015) {
    if (!used014) return {"R1_90_1_petOFF"};
    if (!clear10 && !got015) return {"R1_90_2_petON", "R1_83_1_petON", "R1_71_1_petON"};
    if (!clear10 && got015) return {"R1_90_1_petOFF"};
    if (clear10 && !got015) return {"R1_90_3_petONdaiON", "R1_83_2_petONdaiON", "R1_71_2_petONdaiOFF"};
    return {"R1_90_4_petONdaiOFF", "R1_83_3_petONdaiOFF", "R1_71_2_petONdaiOFF"};
}

TEST_F(ClearFlow, M10FollowsTheBottleBlockForEveryCombination) {
    // The three low bits enumerate all eight combinations. For example, 6 means item 014 used, M10
    // solved and item 015 not taken, which expects the row starting with R1_90_3_petONdaiON.
    for (int bits = 0; bits < 8; ++bits) {
        const bool used014 = bits & 4, clear10 = bits & 2, got015 = bits & 1;
        SCOPED_TRACE("M10 with item 014 used " + std::to_string(used014) + ", solved " +
                     std::to_string(clear10) + ", item 015 got " + std::to_string(got015));
        clearEverything();
        data().AfterUseImage[14] = used014;
        data().isClear_m[10] = clear10;
        data().getImage[15] = got015;
        const Names expected = bottleRow(used014, clear10, got015);
        scramble(kBottle, expected);
        pm().M10_clearPanelMove();
        EXPECT_EQ(activeOf(kBottle), join(expected));
    }
}

// The restoration drives the same nine objects; the two must never disagree, or a restart would change
// what the clear showed.
TEST_F(ClearFlow, M10AndTheRestorationAgreeOnTheBottle) {
    for (int bits = 0; bits < 8; ++bits) {
        SCOPED_TRACE("combination " + std::to_string(bits));
        clearEverything();
        data().AfterUseImage[14] = bits & 4;
        data().isClear_m[10] = bits & 2;
        data().getImage[15] = bits & 1;
        // An empty expected list turns all nine objects on before the restoration, and the full
        // list below turns them all off before the move. An object that neither function sets
        // would therefore end up different in the two results.
        scramble(kBottle, {});
        pm().All_PanelChange();
        const std::string restored = activeOf(kBottle);
        scramble(kBottle, kBottle);
        pm().M10_clearPanelMove();
        EXPECT_EQ(activeOf(kBottle), restored);
    }
}

TEST_F(ClearFlow, M13ShowsTheCabinetForEveryCombination) {
    const Names cabinet = {"R1_121_1_close", "R1_121_2_open", "R1_121_3_trainOFF", "R1_121_4_buttonOFF"};
    // While M13 is unsolved the items make no difference. Once solved, the two items pick one of
    // four pictures, and item 018 without item 017 shows the closed one again.
    struct Case {
        bool solved, got017, got018;
        Names expected;
    } cases[] = {
        {false, false, false, {"R1_121_1_close"}},  {false, false, true, {"R1_121_1_close"}},
        {false, true, false, {"R1_121_1_close"}},   {false, true, true, {"R1_121_1_close"}},
        {true, false, false, {"R1_121_2_open"}},    {true, false, true, {"R1_121_1_close"}},
        {true, true, false, {"R1_121_3_trainOFF"}}, {true, true, true, {"R1_121_4_buttonOFF"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("M13 solved " + std::to_string(c.solved) + ", item 017 " + std::to_string(c.got017) +
                     ", item 018 " + std::to_string(c.got018));
        clearEverything();
        data().isClear_m[13] = c.solved;
        data().getImage[17] = c.got017;
        data().getImage[18] = c.got018;
        scramble(cabinet, c.expected);
        pm().M13_clearPanelMove();
        EXPECT_EQ(activeOf(cabinet), join(c.expected));
    }
}

// The first three names belong to the unsolved state. R1_140_1_wifiL, R1_140_2_wifiM and
// R1_140_3_wifiS belong to neither result, so the M15 move has to switch them off in both.
const Names kSignal = {"R1_134_1_red",   "R1_139_1_batu",  "R1_140_5_wifiOFF",
                       "R1_133_4_blue",  "R1_134_2_blue",  "R1_140_1_wifiL",
                       "R1_140_2_wifiM", "R1_140_3_wifiS", "R1_140_4_wifiStart"};
const Names kFan = {"R1_72_2_sensuTao",  "R1_72_3_hosiOFF",  "R1_80_2_sensuTao", "R1_80_3_hosiOFF",
                    "R1_141_1_sensuTao", "R1_141_2_hosiOFF", "R1_141_3_sensuOki"};
// Item 020 matters only after M16 is solved: with the item taken but M16 unsolved,
// R1_141_3_sensuOki is still the one object shown.
Names fanRow(bool clear16, bool got020) {
    if (!clear16) return {"R1_141_3_sensuOki"};
    if (!got020) return {"R1_72_2_sensuTao", "R1_80_2_sensuTao", "R1_141_1_sensuTao"};
    return {"R1_72_3_hosiOFF", "R1_80_3_hosiOFF", "R1_141_2_hosiOFF"};
}

TEST_F(ClearFlow, M15ShowsTheSignalAndAlwaysEndsWithTheFan) {
    for (int bits = 0; bits < 8; ++bits) {
        const bool clear15 = bits & 4, clear16 = bits & 2, got020 = bits & 1;
        SCOPED_TRACE("M15 solved " + std::to_string(clear15) + ", M16 solved " + std::to_string(clear16) +
                     ", item 020 " + std::to_string(got020));
        clearEverything();
        data().isClear_m[15] = clear15;
        data().isClear_m[16] = clear16;
        data().getImage[20] = got020;
        const Names signal = clear15 ? Names{"R1_133_4_blue", "R1_134_2_blue", "R1_140_4_wifiStart"}
                                     : Names{"R1_134_1_red", "R1_139_1_batu", "R1_140_5_wifiOFF"};
        scramble(kSignal, signal);
        // The fan is scrambled as well, because the M15 move must also set these objects, from the
        // M16 flag and item 020 and whether or not M15 is solved.
        scramble(kFan, fanRow(clear16, got020));
        pm().M15_clearPanelMove();
        EXPECT_EQ(activeOf(kSignal), join(signal));
        EXPECT_EQ(activeOf(kFan), join(fanRow(clear16, got020)));
    }
}

TEST_F(ClearFlow, M16ShowsTheFanAndLeavesTheSignalAlone) {
    for (int bits = 0; bits < 4; ++bits) {
        const bool clear16 = bits & 2, got020 = bits & 1;
        SCOPED_TRACE("M16 solved " + std::to_string(clear16) + ", item 020 " + std::to_string(got020));
        clearEverything();
        data().isClear_m[16] = clear16;
        data().getImage[20] = got020;
        scramble(kFan, fanRow(clear16, got020));
        // All nine at once is a state that the M15 move never produces, so any signal object
        // touched by the M16 move would show up as missing.
        for (const char* n : kSignal) object(n)->setActive(true);
        pm().M16_clearPanelMove();
        EXPECT_EQ(activeOf(kFan), join(fanRow(clear16, got020)));
        EXPECT_EQ(activeOf(kSignal), join(kSignal));
    }
}

TEST_F(ClearFlow, AllMClearPanelMoveRebuildsEveryMysteryFromTheSave) {
    clearEverything();
    // The choice mixes solved and unsolved mysteries, and the items below empty some of the solved
    // ones: M6 with item 7 is emptied, while M2 without item 3 stays open.
    for (int m : {0, 2, 4, 6, 10, 13, 16}) data().isClear_m[m] = true;
    for (int item : {0, 7, 15, 17}) data().getImage[item] = true;
    data().AfterUseImage[14] = true;
    Names everything = kBottle;
    everything.insert(everything.end(), kSignal.begin(), kSignal.end());
    everything.insert(everything.end(), kFan.begin(), kFan.end());
    for (const char* n : {"R1_121_1_close", "R1_121_2_open", "R1_121_3_trainOFF", "R1_121_4_buttonOFF"})
        everything.push_back(n);
    for (const LidCase& c : kLidCases)
        for (const Names* names : {&c.closed, &c.open, &c.emptied})
            everything.insert(everything.end(), names->begin(), names->end());
    // With everything on, each object outside the expected list has to be switched off by the
    // call.
    for (const char* n : everything) object(n)->setActive(true);

    pm().All_M_clearPanelMove();
    const Names expected = {
        "R1_90_4_petONdaiOFF", "R1_83_3_petONdaiOFF", "R1_71_2_petONdaiOFF", // M10 with 015 taken
        "R1_134_1_red",        "R1_139_1_batu",       "R1_140_5_wifiOFF",    // M15 unsolved
        "R1_72_2_sensuTao",    "R1_80_2_sensuTao",    "R1_141_1_sensuTao",   // M16 solved
        "R1_121_3_trainOFF",                                                 // M13, train taken
        "R1_6_3_dOpenjOFF",    "R1_5_1_dClosejOFF",   "R1_2_1_dClosejOFF",   // M0 emptied
        "R1_6_4_dClosefON",                                                  // M1 closed
        "R1_21_2_openLON",                                                   // M2 open
        "R1_24_1_bcm3",                                                      // M3 closed
        "R1_36_2_dOpen",                                                     // M4 open
        "R1_46_1_dClose",                                                    // M5 closed
        "R1_2_8_typeON",       "R1_54_3_cOFF",                               // M6 emptied
        "R1_62_1_close",       "R1_73_1_close",       "R1_84_1_close",       "R1_97_1_close",
        "R1_102_1_close",      "R1_123_1_close",      "R1_151_1_close",
    };
    // A set is used because this list is grouped by mystery and not ordered like `everything`, so
    // a text comparison with join() would not fit.
    std::set<std::string> want(expected.begin(), expected.end());
    for (const char* n : everything) EXPECT_EQ(object(n)->activeSelf(), want.count(n) > 0) << n;
}

TEST_F(ClearFlow, ARestartShowsTheSolvedScene) {
    clearEverything();
    for (int m = 0; m < 18; ++m) data().isClear_m[m] = true;
    // Items 0, 3 and 20 empty the lids of M0 and M2 and the fan; the other solved mysteries in the
    // list below must come back open with their item still there.
    data().getImage[0] = data().getImage[3] = data().getImage[20] = true;
    // The flags must be saved before boot(), so that the restarted game finds them in its record.
    game->store().Save();
    boot();
    EXPECT_EQ(view(), at(0, 0));
    for (const char* n : {"R1_6_3_dOpenjOFF", "R1_5_1_dClosejOFF", "R1_2_1_dClosejOFF", "R1_6_5_dOpenfON",
                          "R1_21_3_openLOFF", "R1_24_2_acm3_kON",  "R1_36_2_dOpen",     "R1_46_2_keyON",
                          "R1_54_2_cON",      "R1_2_7_coOFF",      "R1_62_2_open",      "R1_73_2_open",
                          "R1_84_2_open",     "R1_97_2_open",      "R1_102_2_open",     "R1_121_2_open",
                          "R1_123_2_open",    "R1_133_4_blue",     "R1_134_2_blue",     "R1_140_4_wifiStart",
                          "R1_72_3_hosiOFF",  "R1_80_3_hosiOFF",   "R1_141_2_hosiOFF",  "R1_151_2_open"})
        EXPECT_TRUE(object(n)->activeSelf()) << n;
    // The counterparts must be off: the closed and unsolved pictures, and also R1_6_2_dOpenjON,
    // since M0's item is taken.
    for (const char* n :
         {"R1_6_1_dClosejON", "R1_6_2_dOpenjON", "R1_6_4_dClosefON", "R1_21_1_close", "R1_36_1_dClose",
          "R1_121_1_close", "R1_134_1_red", "R1_141_3_sensuOki", "R1_151_1_close"})
        EXPECT_FALSE(object(n)->activeSelf()) << n;
}

// The tables against the world and the album.
TEST_F(ClearFlow, TheClearTablesFitTheWorld) {
    using namespace clear_tables;
    std::set<std::pair<float, float>> views;
    // Collects the positions of all objects that are view pictures. The lookups below are exact,
    // so a table view must match a picture's coordinates to the digit.
    for (SceneObject* o : game->engine().scene().objects())
        if (o->viewPicture()) views.insert({o->viewPicture()->x, o->viewPicture()->y});
    // The two tables have their own View types, so the coordinates are compared one by one.
    auto notRemembered = [](View v) {
        return std::any_of(std::begin(arrow_tables::kNotRemembered), std::end(arrow_tables::kNotRemembered),
                           [v](arrow_tables::View n) { return n.x == v.x && n.y == v.y; });
    };
    std::set<std::string> names;
    for (int m = 0; m < kMysteries; ++m) {
        const ClearSequence& s = kClearSequences[size_t(m)];
        SCOPED_TRACE("M" + std::to_string(m));
        EXPECT_EQ(std::string(s.name), "M" + std::to_string(m) + "_clear_Coroutine");
        // insert() reports false for a name already present, so two mysteries cannot share a
        // sequence name.
        EXPECT_TRUE(names.insert(s.name).second);
        EXPECT_TRUE(views.count({s.clearView.x, s.clearView.y})) << "clear view";
        EXPECT_TRUE(views.count({s.rewardView.x, s.rewardView.y})) << "reward view";
        // SetArrows never runs on a clear view, except M16's, which is an ordinary view.
        EXPECT_EQ(notRemembered(s.clearView), m != 16);
        // Together these two lines fix the kind of steps: in place for M16, the signal walk for
        // M15, and neither of them for the rest.
        EXPECT_EQ(s.steps == Steps::InPlace, m == 16);
        EXPECT_EQ(s.steps == Steps::SignalWalk, m == 15);
    }

    // Each photo's camera mark belongs to the mystery that the album gives it.
    const int photoMystery[32] = {0,  1,  2,  3,  4,  4,  4,  5,  6,  6,  7,  8,  9,  10, 11, 12,
                                  12, 12, 12, 13, 13, 13, 13, 13, 14, 14, 14, 14, 15, 15, 16, 17};
    // -1 marks a photo without an owner. It lets own() notice a second mark on the same photo, and
    // a photo that no table covers fails the final comparison.
    int owner[32];
    std::fill(std::begin(owner), std::end(owner), -1);
    // Both ends are included: the marks of M4 run from photo 4 to photo 6 and claim three photos.
    auto own = [&](int first, int last, int mystery) {
        for (int p = first; p <= last; ++p) {
            EXPECT_EQ(owner[p], -1) << "photo " << p << " has two marks";
            owner[p] = mystery;
        }
    };
    // Lids carry their mark ranges in the table; the four mysteries without a lid entry have
    // constants of their own and are added after it.
    for (const Lid& l : kLids) own(l.firstMark, l.lastMark, l.mystery);
    own(kBottleMark, kBottleMark, 10);
    own(kCabinetFirstMark, kCabinetLastMark, 13);
    own(kSignalFirstMark, kSignalLastMark, 15);
    own(kWiFiMark, kWiFiMark, 16);
    for (int p = 0; p < 32; ++p) EXPECT_EQ(owner[p], photoMystery[p]) << "photo " << p;

    // Each mystery may have one lid entry at most, and the set must leave out exactly 10, 13, 15
    // and 16, whose panels are handled separately.
    std::set<int> lidMysteries;
    for (const Lid& l : kLids) EXPECT_TRUE(lidMysteries.insert(l.mystery).second) << "M" << l.mystery;
    EXPECT_EQ(lidMysteries, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 14, 17}));
}

} // namespace
} // namespace terminus
