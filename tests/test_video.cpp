/*
 * Drives the video screen through a running game: buttons are pressed by a tap at their centre,
 * time passes by stepping frames, and the results are read from the clip, the time label and the
 * seek bar. The clip answers a press or a seek at once, while the label and the bar are read after
 * a frame has brought them in line with it. The timer text is also checked on its own as a plain
 * conversion from seconds, and the same slide is run from script text, where the printed output
 * and error messages are compared.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "automation/script.hpp"
#include "game/game.hpp"
#include "navigation/panel_manager.hpp"
#include "support/game_fixture.hpp"
#include "video/video_manager.hpp"

namespace terminus {
namespace {

// A started game on the shipped content, standing in the concourse close-up with the screen.
struct VideoGame : testing::GameFixture {
    VideoGame() { game->panels().SetView(-8200, -1700); }
    VideoManager& vm() { return game->video(); }
    VideoPlayer& clip() { return game->videoPlayer(); }
    // A tap at the button's centre, through the hit test and the button's binding.
    void press(SceneObject* button) {
        // The tap reports what it hit, so another object lying over the button fails here. The
        // assertion leaves only this helper; the calling test still runs on.
        SceneObject* hit = game->tap(Scene::screenCentre(*button, game->engine().screen()));
        ASSERT_EQ(hit, button) << button->name() << " is covered or off screen";
    }
    // The fallback keeps a label without text apart from one that is merely blank.
    std::string label() { return vm().Timer_text->text().value_or("(none)"); }
    float bar() { return vm().slider->slider()->value; }
};

TEST(VideoTimer, MinutesAndSecondsTakeAtLeastTwoDigitsEach) {
    struct Case {
        double seconds;
        const char* text;
    } cases[] = {
        {0, "00:00"},   {0.99, "00:00"},   {45, "00:45"},        {59.999, "00:59"},           {65, "01:05"},
        {600, "10:00"}, {3599.5, "59:59"}, {125 * 60, "125:00"}, {125 * 60 + 7.25, "125:07"}, {-1, "00:00"},
        // A seek's single-precision fraction times the length lands a hair short of its second.
        {90.0 * double(0.7f), "01:03"}, {90.0 * double(0.1f), "00:09"}, {62.9994, "01:02"},
    };
    for (const auto& c : cases) EXPECT_EQ(VideoManager::TimerText(c.seconds), c.text) << c.seconds;
}

TEST_F(VideoGame, TheScreenIsInTheConcourseCloseUpAndRestsAtTheStart) {
    for (SceneObject* o :
         {vm().playButton, vm().pauseButton, vm().resetButton, vm().slider, vm().Timer_text}) {
        ASSERT_NE(o, nullptr);
        EXPECT_TRUE(o->activeInHierarchy()) << o->name();
        // Ties the controls to the view set in the constructor; placed in another picture they
        // would be out of reach of a tap.
        EXPECT_EQ(o->parent()->viewPicture(), (Vec2{-8200, -1700})) << o->name();
    }
    EXPECT_EQ(clip().length(), VideoManager::kClipSeconds);
    frames(1);
    EXPECT_EQ(label(), "00:00");
    EXPECT_EQ(bar(), 0);
    EXPECT_FALSE(clip().isPlaying());
}

TEST_F(VideoGame, PlayPauseAndResetFollowTheirButtons) {
    press(vm().playButton);
    // At 60 frames a second this is 1.5 seconds, which the label cuts to 00:01 and the bar shows
    // as 1.5 / 90 of its length.
    frames(90);
    EXPECT_TRUE(clip().isPlaying());
    EXPECT_NEAR(clip().time(), 1.5, 1e-4);
    EXPECT_EQ(label(), "00:01");
    EXPECT_NEAR(bar(), 1.5 / 90, 1e-5);

    press(vm().pauseButton);
    // Two seconds' worth of frames, enough to show up in the clip's time if the pause had not
    // held.
    frames(120);
    EXPECT_FALSE(clip().isPlaying());
    EXPECT_NEAR(clip().time(), 1.5, 1e-4);

    // Resuming goes on from where it paused.
    press(vm().playButton);
    frames(60);
    EXPECT_NEAR(clip().time(), 2.5, 1e-4);
    EXPECT_EQ(label(), "00:02");

    // Reset stops and returns to the start; a play after it starts from the beginning.
    press(vm().resetButton);
    // Checked before any frame runs, because the press itself must stop and rewind the clip; only
    // the label and the bar wait for the next frame.
    EXPECT_FALSE(clip().isPlaying());
    EXPECT_EQ(clip().time(), 0);
    frames(1);
    EXPECT_EQ(label(), "00:00");
    EXPECT_EQ(bar(), 0);
    press(vm().playButton);
    frames(30);
    EXPECT_NEAR(clip().time(), 0.5, 1e-4);
    EXPECT_EQ(label(), "00:00");
}

TEST_F(VideoGame, MovingTheSeekBarSeeksAndTheNextFrameShowsIt) {
    // Half of 90 seconds is 45, and 0.5f is exact in binary, so the time can be compared without a
    // tolerance.
    game->slide(vm().slider, 0.5f);
    EXPECT_DOUBLE_EQ(clip().time(), 45);
    frames(1);
    EXPECT_EQ(label(), "00:45");
    EXPECT_FLOAT_EQ(bar(), 0.5f);

    // Following the playback sets the bar without seeking: the clip keeps its own time.
    press(vm().playButton);
    frames(120);
    EXPECT_NEAR(clip().time(), 47, 1e-4);
    EXPECT_EQ(label(), "00:47");
    EXPECT_NEAR(bar(), 47.0 / 90, 1e-5);

    // While playing, a seek lands at once and the playback goes on from there.
    game->slide(vm().slider, 0.1f);
    EXPECT_NEAR(clip().time(), 9, 1e-5);
    frames(60);
    EXPECT_EQ(label(), "00:10");
}

TEST_F(VideoGame, TheClipStopsAtItsEndWithTheBarFull) {
    // The seek lands at 89.1 seconds, leaving 0.9 seconds or about 54 frames, so the 120 frames
    // below run well past the end.
    game->slide(vm().slider, 0.99f);
    press(vm().playButton);
    frames(120);
    EXPECT_FALSE(clip().isPlaying());
    EXPECT_EQ(label(), "01:30");
    EXPECT_EQ(bar(), 1);
}

TEST_F(VideoGame, BeforeTheClipHasALengthTheBarAndTheLabelRestAtZero) {
    // With no length, a fraction of the clip is always 0 seconds, and time divided by length has
    // no value to show, so the bar must fall back to 0 even after being dragged to 0.7.
    clip().setLength(0);
    game->slide(vm().slider, 0.7f);
    EXPECT_EQ(clip().time(), 0);
    press(vm().playButton);
    frames(5);
    EXPECT_EQ(bar(), 0);
    EXPECT_EQ(label(), "00:00");
}

TEST_F(VideoGame, TheScreenTouchesNoGameState) {
    std::string before;
    // The save must already exist from start-up, since the whole file is compared byte for byte
    // afterwards.
    ASSERT_TRUE(files.readAll((dir / "player.txt").string(), before));
    press(vm().playButton);
    game->slide(vm().slider, 0.3f);
    frames(30);
    press(vm().resetButton);
    std::string after;
    ASSERT_TRUE(files.readAll((dir / "player.txt").string(), after));
    EXPECT_EQ(after, before);
    EXPECT_EQ(game->panels().cameraXpos, -8200);
    EXPECT_EQ(game->panels().cameraYpos, -1700);
}

struct Played {
    int status;
    std::string out, err;
};

Played play(const std::string& text) {
    std::ostringstream out, err;
    int status = runScriptText(text, "t.tscript", {}, out, err);
    return {status, out.str(), err.str()};
}

TEST(VideoScript, SlideMovesASliderAsThePlayerDoes) {
    // The same slider is named first by its controller field and then by its object name. The
    // first print supplies the 45 second label, the second the bar value after 7 is held to 1.
    Played r = play("slide VideoManager.slider 0.5\nframes 1\nprint object Timer_text\n"
                    "slide Video_slider 7\nframes 1\nprint object VideoManager.slider\n");
    ASSERT_EQ(r.status, kScriptOk) << r.err;
    EXPECT_NE(r.out.find("\"text\":\"00:45\""), std::string::npos) << r.out;
    // Beyond its range the bar stops at its end, and so does the clip.
    EXPECT_NE(r.out.find("\"value\":1.0"), std::string::npos) << r.out;
}

TEST(VideoScript, SlideNeedsASliderAndANumber) {
    // The expected line numbers count from 1, and the first case fails on its second line to prove
    // that the count advances.
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"frames 1\nslide NoSuchBar 0.5\n", "t.tscript:2: no scene object named \"NoSuchBar\""},
        {"slide Timer_text 0.5\n", "t.tscript:1: \"Timer_text\" is not a slider"},
        {"slide VideoManager.nothing 0.5\n", "t.tscript:1: unknown controller field VideoManager.nothing"},
        {"slide VideoManager.slider half\n", "t.tscript:1: bad argument \"half\" for slide"},
        {"slide VideoManager.slider\n", "t.tscript:1: wrong number of arguments for slide"},
    };
    for (const auto& c : cases) {
        Played r = play(c.text);
        EXPECT_EQ(r.status, kScriptError) << c.text;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.text << " gave: " << r.err;
    }
}

} // namespace
} // namespace terminus
