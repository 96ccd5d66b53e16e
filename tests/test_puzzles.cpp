/*
 * Plays the puzzle locks of a booted game through PassManager and checks what follows: wheel
 * values, pictures, sounds, overlays, solved flags and the save file. A test sets a solution with
 * answer(), presses inputs with tap(), and lets seconds() run frames so that settle delays, press
 * feedback and messages can run their course. The answer has to come before the taps, because
 * setting one starts that mystery's input over. Flags, sounds and log entries build up through a
 * test, so take() is called to drop the earlier ones before an exact comparison.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/game.hpp"
#include "navigation/panel_manager.hpp"
#include "puzzles/pass_manager.hpp"
#include "puzzles/prerequisite_words.hpp"
#include "state/game_data_manager.hpp"
#include "support/game_fixture.hpp"

namespace terminus {
namespace {

// A started game on the shipped content; every test sets the answers it relies on.
struct Puzzles : testing::GameFixture {
    PassManager& pass() { return game->puzzles(); }
    // A failed ASSERT here leaves only this helper, not the calling test, which goes on with the
    // answer it had.
    void answer(int mystery, std::vector<std::string> values) {
        std::string error;
        ASSERT_TRUE(pass().SetAnswer(mystery, values, error)) << error;
    }
    // Game time moves only with frames, so this runs steps of 1/60 s until the clock reaches the
    // end. The epsilon keeps rounding from adding a frame: 0.1 s is six frames even if their sum
    // falls a hair short.
    void seconds(double s) {
        double end = game->engine().clock().time + s;
        while (game->engine().clock().time + kTimeEpsilon < end) game->frame(1.0f / 60);
    }
    // No frame runs between the presses, so a delay started by the first cannot end before the
    // last. The input is a wheel index or a button number, depending on the mystery.
    void tap(int mystery, int input, int times = 1) {
        for (int i = 0; i < times; ++i) pass().UpMystery(mystery, input);
    }
    // Reads the disk anew at each call; a file that cannot be opened gives an empty string.
    std::string saveFile() {
        std::ifstream in(dir / "player.txt");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Flips a field in memory only, so that a later save shows up in the file.
    bool mark = false;
    // The file holds the record as it is; the mark then differs from it until the next save.
    void markUnsaved() {
        // Saving first makes file and memory agree. If the flag was false, the file now says false
        // and the mark becomes true, so finding true in the file later proves another save.
        GameDataManager::instance->Save();
        mark = data().isSc[31] = !data().isSc[31];
    }
    // Needs markUnsaved() first: without it the mark need not differ from what the file already
    // says.
    bool savedSinceMark() {
        return saveFile().find(std::string("\"isSc031\":") + (mark ? "true" : "false")) != std::string::npos;
    }
    // Whether each button of a sequence mystery shows its pressed look.
    std::vector<bool> pressedLooks(int mystery) {
        // M1 and M16 have a separate picture that is switched on while pressed; M5 and M10 hide
        // the normal picture instead, hence the negation. Other mysteries give an empty list,
        // which would make a comparison by its own size pass without checking anything.
        PassManager& p = pass();
        std::vector<bool> r;
        switch (mystery) {
        case 1:
            for (SceneObject* o : p.m1_Pass_Obj_ON) r.push_back(o->activeSelf());
            break;
        case 5:
            for (SceneObject* o : p.m5_fig) r.push_back(!o->activeSelf());
            break;
        case 10:
            for (SceneObject* o : p.m10_Pass_Obj_ON) r.push_back(!o->activeSelf());
            break;
        case 16:
            for (SceneObject* o : p.m16_Pass_Obj_osu) r.push_back(o->activeSelf());
            break;
        }
        return r;
    }
    // An overlay counts as shown when its panel has been moved to the origin; its active flag
    // plays no part. Overlay 1 reports a failed attempt, overlay 2 a missing prerequisite.
    bool overlayShown(int n) { return game->panels().Slider[size_t(n)]->localPosition() == Vec3{0, 0, 0}; }
    // One entry per object in order, so a whole wheel can be compared at once and a second picture
    // left on is caught too.
    std::vector<bool> shown(std::span<SceneObject* const> objects) {
        std::vector<bool> r;
        for (SceneObject* o : objects) r.push_back(o->activeSelf());
        return r;
    }
};

TEST_F(Puzzles, StartUpShowsEveryMysteryAtItsInitialInputWhateverTheSaveSays) {
    // The first round looks at a fresh start, the second at a start from a save in which M0 is
    // solved; both must show the same inputs.
    for (int round = 0; round < 2; ++round) {
        for (SceneObject* l : pass().m0_Pass_Text) EXPECT_EQ(l->text(), "A");
        for (SceneObject* l : pass().m7_Pass_Text) EXPECT_EQ(l->text(), "0");
        for (SceneObject* l : pass().m11_Pass_Text) EXPECT_EQ(l->text(), "0");
        for (SceneObject* l : pass().m14_Pass_Text) EXPECT_EQ(l->text(), "r");
        // M2's value 0 is shown by the last of its four pictures, not the first.
        for (const auto& wheel : pass().fig) EXPECT_EQ(shown(wheel), (std::vector<bool>{0, 0, 0, 1}));
        for (const auto& wheel : pass().yusen) EXPECT_EQ(shown(wheel), (std::vector<bool>{1, 0, 0, 0}));
        for (const auto& wheel : pass().gomi) EXPECT_EQ(shown(wheel), (std::vector<bool>{1, 0, 0}));
        // Before the first turn an M15 wheel shows two of its ten pictures, 0 and 5. After a turn
        // just one is on, even when ten taps have brought the value back to 0.
        for (const auto& wheel : pass().ice)
            EXPECT_EQ(shown(wheel), (std::vector<bool>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0}));
        for (const auto& wheel : pass().yane) EXPECT_EQ(shown(wheel).front(), true);
        EXPECT_EQ(shown(pass().m1_Pass_Obj_ON), std::vector<bool>(4, false));
        EXPECT_EQ(shown(pass().m10_Pass_Obj_ON), std::vector<bool>(8, true));
        EXPECT_EQ(shown(pass().m16_Pass_Obj_osu), std::vector<bool>(3, false));
        EXPECT_EQ(shown(pass().m5_fig), std::vector<bool>(4, true));
        EXPECT_FALSE(pass().m1_BlackPanel->activeSelf());
        EXPECT_EQ(shown(std::array{pass().m3_Pass0_Up, pass().m3_Pass0_Mid, pass().m3_Pass0_Down}),
                  (std::vector<bool>{0, 1, 0}));
        EXPECT_EQ(pass().m0_Pass, (std::array<int, 4>{}));
        EXPECT_EQ(pass().m1_judge, 0);
        // Solve M0 and restart: only the solved flag survives.
        answer(0, {"B", "A", "A", "A"});
        // One tap turns the first wheel from A to B; the second that follows covers the settle
        // delay of 0.7 s.
        tap(0, 0);
        seconds(1);
        ASSERT_TRUE(data().isClear_m[0]);
        boot();
        EXPECT_TRUE(data().isClear_m[0]);
    }
}

TEST_F(Puzzles, WheelsTurnWrapAndShowTheirValue) {
    // Expected values wrap at the wheel's length: one step down from 0 on a letter wheel gives 25,
    // Z, and 26 steps up give 0 again. A picture number is the index in the set, which for M2
    // differs from the value: value 1 shows picture 2 and value 3 shows picture 0.
    struct Case {
        int mystery, wheel, taps;
        bool down;
        int value;
        const char* label; // text wheels
        int picture;       // picture wheels: the one picture shown
    } cases[] = {
        {0, 0, 1, true, 25, "Z", -1},  {0, 1, 26, false, 0, "A", -1}, {0, 2, 25, false, 25, "Z", -1},
        {7, 0, 9, false, 9, "9", -1},  {7, 1, 10, false, 0, "0", -1}, {11, 3, 10, false, 0, "0", -1},
        {14, 0, 1, false, 1, "i", -1}, {14, 1, 2, false, 2, "a", -1}, {14, 2, 3, false, 3, "l", -1},
        {14, 3, 4, false, 0, "r", -1}, {2, 0, 1, false, 1, "", 2},    {2, 1, 3, false, 3, "", 0},
        {2, 2, 4, false, 0, "", 3},    {6, 4, 3, false, 0, "", 0},    {8, 0, 2, false, 2, "", 2},
        {17, 1, 8, false, 8, "", 8},   {17, 2, 9, false, 0, "", 0},   {15, 0, 1, false, 1, "", 1},
        {15, 2, 10, false, 0, "", 0},  {4, 3, 3, false, 3, "", 3},
    };
    PassManager& p = pass();
    // In these three lookups the default branch serves one mystery, M17 for pictures and values
    // and M14 for labels. A row for a new mystery needs its own case, or it would read that one's
    // wheels.
    auto pictures = [&](int m, int k) -> std::span<SceneObject* const> {
        switch (m) {
        case 2: return p.fig[size_t(k)];
        case 4: return p.yusen[size_t(k)];
        case 6: return p.gomi[size_t(k)];
        case 8: return p.denkou[size_t(k)];
        case 15: return p.ice[size_t(k)];
        default: return p.yane[size_t(k)];
        }
    };
    auto value = [&](int m, int k) {
        switch (m) {
        case 0: return p.m0_Pass[size_t(k)];
        case 2: return p.m2_Pass[size_t(k)];
        case 4: return p.m4_Pass[size_t(k)];
        case 6: return p.m6_Pass[size_t(k)];
        case 7: return p.m7_Pass[size_t(k)];
        case 8: return p.m8_Pass[size_t(k)];
        case 11: return p.m11_Pass[size_t(k)];
        case 14: return p.m14_Pass[size_t(k)];
        case 15: return p.m15_Pass[size_t(k)];
        default: return p.m17_Pass[size_t(k)];
        }
    };
    auto label = [&](int m, int k) -> std::string {
        switch (m) {
        case 0: return *p.m0_Pass_Text[size_t(k)]->text();
        case 7: return *p.m7_Pass_Text[size_t(k)]->text();
        case 11: return *p.m11_Pass_Text[size_t(k)]->text();
        default: return *p.m14_Pass_Text[size_t(k)]->text();
        }
    };
    for (const Case& c : cases) {
        // Each row starts from the initial input, so its taps alone decide the value.
        p.ResetPass();
        audio.take();
        for (int i = 0; i < c.taps; ++i) c.down ? p.DownMystery(c.mystery, c.wheel) : tap(c.mystery, c.wheel);
        std::string where = "M" + std::to_string(c.mystery) + " wheel " + std::to_string(c.wheel);
        EXPECT_EQ(value(c.mystery, c.wheel), c.value) << where;
        // Exactly one SE_002 per step, up or down. No frame runs here, so no judgement sound can
        // mix in.
        EXPECT_EQ(audio.take(), std::vector<std::string>(size_t(c.taps), "SE_002")) << where;
        if (c.picture < 0) {
            EXPECT_EQ(label(c.mystery, c.wheel), c.label) << where;
        } else {
            auto set = pictures(c.mystery, c.wheel);
            // Exactly one picture may be on; the one shown before must have gone off.
            std::vector<bool> want(set.size(), false);
            want[size_t(c.picture)] = true;
            EXPECT_EQ(shown(set), want) << where;
        }
    }
}

TEST_F(Puzzles, AWheelWhoseAnswerIsItsFirstValueIsRightWithoutATap) {
    answer(4, {"0", "1", "2", "3"});
    // Wheel 0 already stands at its answer, 0, so setting the answer has to mark it right. Were
    // the flags updated by taps alone, this lock could not open without a full turn of that wheel.
    EXPECT_EQ(pass().isM4_Pass, (std::array<bool, 4>{true, false, false, false}));
    tap(4, 1);
    tap(4, 2, 2);
    // Wheels 0 to 2 are right now, but wheel 3 still stands at 0 and needs three taps.
    EXPECT_FALSE(pass().isM4_Delay);
    tap(4, 3, 3);
    EXPECT_TRUE(pass().isM4_Delay); // in the tap that sets the last wheel right
    seconds(1);
    EXPECT_TRUE(data().isClear_m[4]);
    EXPECT_EQ(audio.take().back(), "SE_003");
}

TEST_F(Puzzles, TheSettleDelayJudgesOnceSevenTenthsOfASecondOfFramesHavePassed) {
    answer(0, {"A", "A", "A", "B"});
    frames(3);
    tap(0, 3);
    // The wait below gives up after two seconds, so a clear that does not come fails the bounds
    // and does not hang the test.
    const double tapped = game->engine().clock().time;
    while (!data().isClear_m[0] && game->engine().clock().time < tapped + 2) frames(1);
    const double waited = game->engine().clock().time - tapped;
    // Judgement happens in a frame, so it may come up to one frame late but not early: with 0.7 s
    // that is frame 42 or 43 at 60 a second.
    EXPECT_GE(waited, PassManager::kSettleSeconds - kTimeEpsilon);
    EXPECT_LE(waited, PassManager::kSettleSeconds + 1.0 / 60 + kTimeEpsilon);
    // The saved record already holds the clear.
    EXPECT_NE(saveFile().find("\"isClear_m0\":true"), std::string::npos);
}

TEST_F(Puzzles, BreakingTheCombinationWithinTheSettleTimeCancelsTheClear) {
    // Wheels 1 and 2 already stand at 0, so a single tap on wheel 0 completes the combination and
    // starts the delay.
    answer(7, {"1", "0", "0"});
    data().AfterUseImage[7] = true;
    tap(7, 0);
    // Shorter than the 0.7 s settle time, so the next tap still comes before the judgement.
    seconds(0.5);
    tap(7, 0); // 2: wrong again
    seconds(2);
    EXPECT_FALSE(data().isClear_m[7]);
    // Nine more taps bring it round to 1: each tap starts its own delay, only the last one judges.
    tap(7, 0, 9);
    // From 2, nine taps pass 9 and wrap to 1, the right value.
    seconds(1);
    EXPECT_TRUE(data().isClear_m[7]);
    auto played = audio.take();
    // The chime sounds once, although several delays were started on the way.
    EXPECT_EQ(std::count(played.begin(), played.end(), "SE_003"), 1);
}

TEST_F(Puzzles, AMissingPrerequisiteShowsTheOverlayAndSavesNothing) {
    // Each answer is one tap away from the initial input, so the single tap below completes the
    // combination and the judge gets as far as the prerequisite.
    struct Case {
        int mystery;
        std::vector<std::string> answer;
        int wheel;
    } cases[] = {
        {2, {"1", "0", "0", "0"}, 0},  {7, {"0", "1", "0"}, 1},  {11, {"0", "0", "1", "0"}, 2},
        {14, {"r", "r", "r", "i"}, 3}, {15, {"1", "0", "0"}, 0},
    };
    for (const Case& c : cases) {
        answer(c.mystery, c.answer);
        // Taken after the answer is set and before the tap, so a save by the judgement would show
        // up in the file.
        markUnsaved();
        tap(c.mystery, c.wheel);
        seconds(PassManager::kSettleSeconds + 0.1);
        std::string m = "M" + std::to_string(c.mystery);
        EXPECT_TRUE(overlayShown(2)) << m;
        EXPECT_FALSE(data().isClear_m[size_t(c.mystery)]) << m;
        EXPECT_FALSE(savedSinceMark()) << m;
        // It says what this lock waits for, and stays until read.
        EXPECT_EQ(game->panels().Slider[2]->text(), prerequisite_words::kWords[size_t(c.mystery)]) << m;
        const float reading = game->panels().MessageShownFor(2, 1);
        // The overlay has been up for about 0.1 s, so this stops about 0.1 s before its reading
        // time ends. The 0.3 s after that carry it about 0.2 s past the end.
        seconds(reading - 0.2f);
        EXPECT_TRUE(overlayShown(2)) << m;
        seconds(0.3f);
        EXPECT_FALSE(overlayShown(2)) << m;
    }
    // With the sealed train completed, M14 clears on the same input.
    data().isGreenSealed_Comp = true;
    // Setting the answer again puts wheel 3 back to r, so that one tap makes it i once more.
    answer(14, {"r", "r", "r", "i"});
    tap(14, 3);
    seconds(1);
    EXPECT_TRUE(data().isClear_m[14]);
}

TEST_F(Puzzles, AFailingJudgementNeverTakesBackAClear) {
    data().AfterUseImage[14] = true;
    answer(10, {"1", "2", "3", "4", "5", "6", "7", "8"});
    // With the flag false the broken attempt must not set it; with the flag true it must not clear
    // it.
    for (bool solvedBefore : {false, true}) {
        pass().ResetInput(10);
        data().isClear_m[10] = solvedBefore;
        GameDataManager::instance->Save();
        markUnsaved();
        // M10's buttons count from 1. All eight presses fall between two frames, so the clear
        // delay is running but has not advanced.
        for (int b = 1; b <= 8; ++b) tap(10, b);
        ASSERT_TRUE(game->engine().sequencer().isRunning("M10_Clear_delay"));
        seconds(0.2);
        tap(10, 3); // within the clear delay: the progress starts over
        seconds(1);
        EXPECT_EQ(data().isClear_m[10], solvedBefore);
        EXPECT_FALSE(savedSinceMark()) << solvedBefore;
        EXPECT_FALSE(pass().m10_BlackPanel->activeSelf());
    }
    // A stale settle delay that finds the wheels turned away leaves the clear alone too.
    answer(9, {"1", "0", "0", "0"});
    tap(9, 0);
    seconds(1);
    ASSERT_TRUE(data().isClear_m[9]);
    // Clearing the flag by hand mimics a wheel turned away, and the direct call takes the place of
    // a delay that ends afterwards.
    pass().isM9_Pass[0] = false;
    pass().ClearJudge(9);
    EXPECT_TRUE(data().isClear_m[9]);
}

TEST_F(Puzzles, LampSequenceClearsAfterItsDelayWhenEnteredAsTheFirstFivePresses) {
    answer(1, {"0", "1", "2", "3", "0"});
    for (int b : {0, 1, 2, 3}) tap(1, b);
    // Four right presses are not enough; the fifth, on lamp 0 again, completes the sequence.
    EXPECT_FALSE(game->engine().sequencer().isRunning("M1_Clear_delay"));
    tap(1, 0);
    EXPECT_TRUE(game->engine().sequencer().isRunning("M1_Clear_delay"));
    EXPECT_TRUE(pass().m1_BlackPanel->activeSelf());
    // The two waits bracket the clear delay of about one second: nothing at 0.9 s, solved by 1.1
    // s.
    seconds(0.9);
    EXPECT_FALSE(data().isClear_m[1]);
    seconds(0.2);
    EXPECT_TRUE(data().isClear_m[1]);
    seconds(1);
    EXPECT_FALSE(pass().m1_BlackPanel->activeSelf());
    EXPECT_EQ(shown(pass().m1_Pass_Obj_OFF), std::vector<bool>(4, true));
}

TEST_F(Puzzles, AFailedAttemptShowsItsOverlayOnlyAtTheLastPressAndStartsOver) {
    struct Case {
        int mystery;
        std::vector<std::string> answer;
        std::vector<int> attempt; // wrong somewhere, as long as the sequence
        std::vector<int> right;
    } cases[] = {
        {1, {"0", "1", "2", "3", "0"}, {0, 2, 2, 3, 0}, {0, 1, 2, 3, 0}},
        {5, {"3", "2", "1", "0", "3"}, {3, 3, 1, 0, 3}, {3, 2, 1, 0, 3}},
        {10, {"8", "7", "6", "5", "4", "3", "2", "1"}, {8, 7, 6, 5, 4, 3, 2, 2}, {8, 7, 6, 5, 4, 3, 2, 1}},
        {16, {"2", "1", "0", "0", "1"}, {1, 1, 0, 0, 1}, {2, 1, 0, 0, 1}},
    };
    data().AfterUseImage[14] = true;
    data().isGreenSealed_Comp = true;
    for (const Case& c : cases) {
        answer(c.mystery, c.answer);
        std::string m = "M" + std::to_string(c.mystery);
        // M1, M5 and M16 go wrong within the first two presses, M10 only at the eighth. The
        // message still has to wait for the last press, so the player is not told where the
        // mistake was.
        for (size_t i = 0; i + 1 < c.attempt.size(); ++i) {
            tap(c.mystery, c.attempt[i]);
            // Longer than the 1 s for which M1's outer lamps stay lit, the longest of the press
            // feedbacks.
            seconds(1.1); // each feedback ends before the next press
            EXPECT_FALSE(overlayShown(1)) << m << " press " << i;
        }
        audio.take();
        // The last press is heard and seen as any press; then the buzz, every lamp or button showing the
        // reset together; then the message.
        tap(c.mystery, c.attempt.back());
        // No frame has run since the press, so the message cannot have come in the tap itself.
        EXPECT_FALSE(overlayShown(1)) << m;
        seconds(0.2);
        EXPECT_EQ(audio.take().back(), "SE_wrong") << m;
        // Every button shows its pressed look at once here, though just one was pressed last; that
        // is the sign of the reset.
        EXPECT_EQ(pressedLooks(c.mystery), std::vector<bool>(pressedLooks(c.mystery).size(), true)) << m;
        seconds(0.5);
        EXPECT_TRUE(overlayShown(1)) << m;
        seconds(3.5);
        EXPECT_FALSE(overlayShown(1)) << m;
        EXPECT_EQ(pressedLooks(c.mystery), std::vector<bool>(pressedLooks(c.mystery).size(), false)) << m;
        // No new answer is set, so the right sequence succeeds only if the failure has put the
        // progress back to zero.
        for (int b : c.right) {
            tap(c.mystery, b);
            // Slightly shorter than the 0.35 s of feedback, so presses also have to count while
            // the previous one still shows.
            seconds(0.3);
        }
        seconds(1.5);
        EXPECT_TRUE(data().isClear_m[size_t(c.mystery)]) << m;
        EXPECT_FALSE(overlayShown(1)) << m;
    }
}

TEST_F(Puzzles, TheBlindCountsPressesNotPositions) {
    answer(3, {"up", "up", "down", "down", "down", "down", "up"});
    PassManager& p = pass();
    auto blind = [&] { return shown(std::array{p.m3_Pass0_Up, p.m3_Pass0_Mid, p.m3_Pass0_Down}); };
    // A failed attempt: the last press is wrong, and the blind goes back to the middle.
    for (int i = 0; i < 6; ++i) i < 2 ? p.UpMystery3_Pass() : p.DownMystery3_Pass();
    EXPECT_EQ(blind(), (std::vector<bool>{0, 0, 1}));
    audio.take();
    p.DownMystery3_Pass();
    // The blind and the count are reset within the press; the arrow, the buzz and the message
    // follow in later frames.
    EXPECT_EQ(blind(), (std::vector<bool>{0, 1, 0}));
    EXPECT_EQ(p.m3_judge, 0);
    // Pressed again while still showing the last press, the arrow springs up for a moment first.
    seconds(0.1);
    EXPECT_TRUE(p.m3_Pass0_DownArrow_pressed->activeSelf()) << "the press shows on its arrow";
    seconds(0.6);
    EXPECT_TRUE(overlayShown(1));
    EXPECT_EQ(audio.take(), (std::vector<std::string>{"SE_015", "SE_wrong"}));
    EXPECT_FALSE(p.m3_Pass0_DownArrow_pressed->activeSelf());
    // Lets the message go away, then drops the log and sounds of the failed attempt so that the
    // exact lists below hold just the right one.
    seconds(3.5);
    log.take();
    audio.take();
    // Up at the top still counts as up; the seventh press solves at once.
    p.UpMystery3_Pass();
    p.UpMystery3_Pass();
    EXPECT_EQ(blind(), (std::vector<bool>{1, 0, 0}));
    // Up at the top moves nothing, but its arrow shows the press.
    seconds(0.1);
    EXPECT_TRUE(p.m3_Pass0_UpArrow_pressed->activeSelf());
    for (int i = 0; i < 4; ++i) p.DownMystery3_Pass();
    // Six right presses leave it unsolved, although the blind has already been at the top and the
    // bottom.
    EXPECT_FALSE(data().isClear_m[3]);
    p.UpMystery3_Pass();
    EXPECT_TRUE(data().isClear_m[3]);
    std::vector<std::string> lines;
    for (const auto& e : log.take()) lines.push_back(e.text);
    // Seven presses write three log lines, yet each press plays SE_015, those that cannot move the
    // blind included. SE_003 follows the one that solves.
    EXPECT_EQ(lines, (std::vector<std::string>{"中", "上", "下"}));
    EXPECT_EQ(audio.take(), (std::vector<std::string>{"SE_015", "SE_015", "SE_015", "SE_015", "SE_015",
                                                      "SE_015", "SE_015", "SE_003"}));
}

TEST_F(Puzzles, ASolvedSequenceNeverShowsTheFailureOverlay) {
    answer(1, {"0", "0", "0", "0", "0"});
    // The flag is set directly, as the test needs the solved state but not the way there.
    data().isClear_m[1] = true;
    for (int i = 0; i < 7; ++i) {
        tap(1, 1);
        seconds(0.3);
        EXPECT_FALSE(overlayShown(1));
    }
    // The count runs past the sequence's length of five; on an unsolved lock the fifth wrong press
    // would have put it back to 0.
    EXPECT_EQ(pass().m1_judge, 7);
    // Five right presses after seven wrong ones are still recognised and run the clear again.
    for (int i = 0; i < 5; ++i) {
        tap(1, 0);
        seconds(1.1);
    }
    seconds(1);
    // The judge's chime, then the clear sequence's own sound a second later.
    std::vector<std::string> played = audio.take();
    // Must stop the test when it fails, since stepping two back from the end of a shorter list is
    // undefined.
    ASSERT_GE(played.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(played.end() - 2, played.end()),
              (std::vector<std::string>{"SE_003", "SE_001"}));
}

// Every press shows in the frame of the tap and stays long enough to be seen on a phone (0.35 s, M1's
// outer lamps 1 s); every press is heard, M16's middle button with the plain press click.
TEST_F(Puzzles, PressFeedbackShowsAtOnceLongEnoughAndIsHeard) {
    PassManager& p = pass();
    tap(1, 0);
    tap(1, 1);
    EXPECT_EQ(shown(p.m1_Pass_Obj_ON), (std::vector<bool>{1, 1, 0, 0}));
    EXPECT_EQ(shown(p.m1_Pass_Obj_OFF), (std::vector<bool>{0, 0, 1, 1}));
    seconds(0.3);
    EXPECT_EQ(shown(p.m1_Pass_Obj_ON), (std::vector<bool>{1, 1, 0, 0}));
    // 0.4 s after the taps: lamp 1 has had its 0.35 s, while lamp 0, an outer one, stays lit for a
    // full second.
    seconds(0.1);
    EXPECT_EQ(shown(p.m1_Pass_Obj_ON), (std::vector<bool>{1, 0, 0, 0}));
    EXPECT_EQ(shown(p.m1_Pass_Obj_OFF), (std::vector<bool>{0, 1, 1, 1}));
    seconds(0.7);
    EXPECT_EQ(shown(p.m1_Pass_Obj_ON), (std::vector<bool>{0, 0, 0, 0}));
    // The black panel goes away with the last lit lamp, 1.1 s after the taps.
    EXPECT_FALSE(p.m1_BlackPanel->activeSelf());
    // A lamp pressed again while lit springs dark for a moment, so the second press shows too.
    tap(1, 2);
    seconds(0.1);
    tap(1, 2);
    // Checked before a frame runs, so the dark moment begins in the tap; 0.1 s later the lamp is
    // lit again.
    EXPECT_FALSE(p.m1_Pass_Obj_ON[2]->activeSelf());
    seconds(0.1);
    EXPECT_TRUE(p.m1_Pass_Obj_ON[2]->activeSelf());
    seconds(0.5);
    EXPECT_FALSE(p.m1_Pass_Obj_ON[2]->activeSelf());
    audio.take();
    for (int b : {0, 1, 2}) tap(16, b);
    EXPECT_EQ(audio.take(), (std::vector<std::string>{"SE_002", "SE_press", "SE_002"}));
    EXPECT_EQ(shown(p.m16_Pass_Obj_osu), (std::vector<bool>{1, 1, 1}));
    EXPECT_TRUE(p.m16_BlackPanel->activeSelf());
    seconds(0.3);
    EXPECT_EQ(shown(p.m16_Pass_Obj_osu), (std::vector<bool>{1, 1, 1}));
    seconds(0.1);
    EXPECT_EQ(shown(p.m16_Pass_Obj_osu), (std::vector<bool>{0, 0, 0}));
    // M10's buttons count from 1, so button 4 is entry 3, and a press hides its picture. M5 below
    // counts from 0 and hides too.
    tap(10, 4);
    EXPECT_FALSE(p.m10_Pass_Obj_ON[3]->activeSelf());
    seconds(0.3);
    EXPECT_FALSE(p.m10_Pass_Obj_ON[3]->activeSelf());
    seconds(0.1);
    EXPECT_TRUE(p.m10_Pass_Obj_ON[3]->activeSelf());
    tap(5, 2);
    EXPECT_FALSE(p.m5_fig[2]->activeSelf());
    seconds(0.4);
    EXPECT_TRUE(p.m5_fig[2]->activeSelf());
}

TEST_F(Puzzles, SolvingM5UsesUpItemFourAtOnce) {
    answer(5, {"0", "1", "2", "3", "0"});
    // No frame runs before the checks: M5 has no settle delay, and the last press itself solves
    // it, marks item 4 as used and saves both.
    for (int b : {0, 1, 2, 3, 0}) tap(5, b);
    EXPECT_TRUE(data().isClear_m[5]);
    EXPECT_TRUE(data().AfterUseImage[4]);
    EXPECT_NE(saveFile().find("\"AfterUseImage004\":true"), std::string::npos);
}

TEST_F(Puzzles, ResetPassReturnsEveryInputAndClearsTheSolvedFlagsInMemoryOnly) {
    PassManager& p = pass();
    for (int n = 0; n < kMysteries; ++n) data().isClear_m[size_t(n)] = true;
    // Puts the solved flags on disk, so the check at the end can tell a reset in memory from one
    // that also saved.
    GameDataManager::instance->Save();
    tap(0, 0);
    tap(2, 1);
    tap(15, 2);
    tap(14, 3);
    p.DownMystery3_Pass();
    tap(1, 2);
    // Keeps lamp 2 lit when the reset comes, as its feedback lasts 0.35 s.
    seconds(0.1);
    p.ResetPass();
    for (int n = 0; n < kMysteries; ++n) EXPECT_FALSE(data().isClear_m[size_t(n)]) << n;
    EXPECT_EQ(*p.m0_Pass_Text[0]->text(), "A");
    EXPECT_EQ(*p.m14_Pass_Text[3]->text(), "r");
    EXPECT_EQ(shown(p.fig[1]), (std::vector<bool>{0, 0, 0, 1}));
    // The reset brings back the starting view with pictures 0 and 5, not the single picture that a
    // turned wheel shows at 0.
    EXPECT_EQ(shown(p.ice[2]), (std::vector<bool>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0}));
    EXPECT_TRUE(p.m3_Pass0_Mid->activeSelf());
    EXPECT_EQ(p.m3_judge, 0);
    EXPECT_EQ(p.m1_judge, 0);
    EXPECT_FALSE(p.isM0_Delay);
    // The lamp that was lit goes dark; its unlit picture comes back with the feedback's end.
    EXPECT_FALSE(p.m1_Pass_Obj_ON[2]->activeSelf());
    EXPECT_FALSE(p.m1_Pass_Obj_OFF[2]->activeSelf());
    seconds(0.5);
    EXPECT_TRUE(p.m1_Pass_Obj_OFF[2]->activeSelf());
    EXPECT_NE(saveFile().find("\"isClear_m5\":true"), std::string::npos);
}

TEST_F(Puzzles, SetAnswerTakesWheelValuesLettersButtonsAndMoves) {
    // Letters and numbers name the same wheel values: with A as 0, the word TRAM is 19, 17, 0, 12.
    // Letters must match in case, upper for M0 and lower for M14. Positions in the messages count
    // from 0, while M10's buttons count from 1, so "0" is refused there but accepted for M16.
    struct Case {
        int mystery;
        std::vector<std::string> values;
        const char* error; // empty: accepted
    } cases[] = {
        {0, {"T", "R", "A", "M"}, ""},
        {0, {"19", "17", "0", "12"}, ""},
        {0, {"t", "R", "A", "M"}, "M0 wheel 0: \"t\" is not a letter A to Z or a number 0 to 25"},
        {0, {"A", "B"}, "M0 takes 4 wheel values, got 2"},
        {14, {"l", "i", "a", "r"}, ""},
        {14,
         {"r", "a", "i", "x"},
         "M14 wheel 3: \"x\" is not one of the letters r, i, a, l or a number 0 to 3"},
        {15, {"9", "0", "10"}, "M15 wheel 2: \"10\" is not a number 0 to 9"},
        {17, {"8", "8", "8", "8"}, ""},
        {10, {"1", "2", "3", "4", "5", "6", "7", "0"}, "M10 input 7: \"0\" is not a button number 1 to 8"},
        {16, {"0", "1", "2", "2", "1"}, ""},
        {3, {"up", "down", "up", "down", "up", "down", "up"}, ""},
        {3, {"up", "down", "up", "down", "up", "down", "left"}, "M3 input 6: \"left\" is not up or down"},
        {18, {"0"}, "no mystery M18 (M0 to M17)"},
        {-1, {}, "no mystery M-1 (M0 to M17)"},
    };
    for (const Case& c : cases) {
        std::string error;
        bool ok = pass().SetAnswer(c.mystery, c.values, error);
        // The result and the message must agree: an empty expected text means the values are
        // accepted.
        EXPECT_EQ(ok, std::string(c.error).empty()) << c.mystery << ": " << error;
        if (!ok) {
            EXPECT_EQ(error, c.error);
        }
    }
    // A new answer starts the mystery's input over, with the wheel flags of that answer.
    answer(17, {"1", "0", "0", "0"});
    // One tap completes 1, 0, 0, 0, so a settle delay is pending when the next answer arrives.
    tap(17, 0);
    EXPECT_TRUE(pass().isM17_Delay);
    answer(17, {"0", "0", "0", "2"});
    EXPECT_EQ(pass().m17_Pass[0], 0);
    // The flags are worked out against the new answer with the wheels back at 0: the first three
    // match, and the last needs 2.
    EXPECT_EQ(pass().isM17_Pass, (std::array<bool, 4>{true, true, true, false}));
    EXPECT_FALSE(pass().isM17_Delay);
    // The answers never reach the log.
    for (const auto& e : log.entries) EXPECT_EQ(e.text.find("answer"), std::string::npos) << e.text;
}

} // namespace
} // namespace terminus
