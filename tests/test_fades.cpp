#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "game/game.hpp"
#include "navigation/panel_manager.hpp"
#include "state/game_data_manager.hpp"
#include "support/game_fixture.hpp"

namespace terminus {
namespace {

constexpr float kDt = 1.0f / 60;
// A tween reports its end in the frame its float time reaches the duration, which may be one frame late
// per fade; two fades and a margin.
constexpr int kLateFrames = 3;

struct FadeGame : testing::GameFixture {
    SceneObject& black() { return *pm().BlackPanel_zero; }
    void go(float x, float y) {
        pm().SetView(x, y);
        pm().SetArrows();
        pm().AllUI_true();
    }
    bool chromeShown() {
        PanelManager& p = pm();
        for (SceneObject* o : {p.ItemBoxes, p.Items, p.Item_Text, p.item_L_arrow, p.item_R_arrow, p.Menu_icon,
                               p.Menu_text, p.Memo_icon, p.Memo_text, p.ShortCut_human_icon, p.ScShot_icon,
                               p.Album_text, p.Down_hide_Black})
            if (!o->activeSelf()) return false;
        return true;
    }
    bool anyArrow() {
        return pm().left_arrow->activeSelf() || pm().right_arrow->activeSelf() ||
               pm().back_arrow->activeSelf();
    }
};

struct Timeline {
    int frames = 0;      // until the transition had ended
    int viewChanges = 0; // frames after which the view differed from the frame before
    bool movedOnlyWhenBlack = true;
    bool chromeHiddenThroughout = true;
    bool blackBeforePause = false; // the panel was active before the pause was over
    float peakAlpha = 0;
};

// Runs a started transition to its end, watching every frame.
Timeline follow(FadeGame& t, const std::string& name, int pauseFrames = 0) {
    Timeline tl;
    float x = t.pm().cameraXpos, y = t.pm().cameraYpos;
    while (t.sequencer().isRunning(name) && tl.frames < 600) {
        if (t.black().activeSelf() && tl.frames < pauseFrames) tl.blackBeforePause = true;
        if (t.chromeShown() || t.anyArrow()) tl.chromeHiddenThroughout = false;
        t.game->frame(kDt);
        ++tl.frames;
        tl.peakAlpha = std::max(tl.peakAlpha, t.black().color().a);
        if (t.pm().cameraXpos != x || t.pm().cameraYpos != y) {
            ++tl.viewChanges;
            if (t.black().color().a != 1 || !t.black().activeSelf()) tl.movedOnlyWhenBlack = false;
            x = t.pm().cameraXpos;
            y = t.pm().cameraYpos;
        }
    }
    return tl;
}

TEST_F(FadeGame, EachTransitionTakesItsTimeMovesOnceWhileBlackAndGivesTheScreenBack) {
    struct Case {
        const char* name;
        float fromX, fromY; // the view shown when the transition starts
        float toX, toY;
        float seconds;
        float pause; // the intermediate view stays on screen this long, without the chrome
        std::function<Task(PanelManager&)> make;
    } cases[] = {
        {"DarkMove1", -6900, -1700, -5600, -1700, 0.6f, 0,
         [](PanelManager& p) { return p.DarkMove1(-6900, -1700, -5600, -1700); }},
        {"DarkMove2", -1700, -11900, -12100, -1700, 1.2f, 0.6f,
         [](PanelManager& p) { return p.DarkMove2(-1700, -11900, -12100, -1700); }},
        {"DarkMove3", -1700, -1700, -14700, -5100, 0.6f, 0,
         [](PanelManager& p) { return p.DarkMove3(-14700, -5100); }},
        {"DarkMove4", 0, 0, -1700, -1700, 3.5f, 0, [](PanelManager& p) { return p.DarkMove4(-1700, -1700); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        go(c.fromX, c.fromY);
        sequencer().start(c.make(pm()), c.name);
        EXPECT_FALSE(chromeShown());
        EXPECT_FALSE(anyArrow());
        EXPECT_EQ(black().activeSelf(), c.pause == 0);
        EXPECT_EQ(black().color().a, 0);

        const int pauseFrames = int(std::lround(c.pause * 60));
        Timeline tl = follow(*this, c.name, pauseFrames);
        const int expected = int(std::lround(c.seconds * 60));
        EXPECT_GE(tl.frames, expected);
        EXPECT_LE(tl.frames, expected + kLateFrames);
        EXPECT_EQ(tl.viewChanges, 1);
        EXPECT_TRUE(tl.movedOnlyWhenBlack);
        EXPECT_TRUE(tl.chromeHiddenThroughout);
        EXPECT_FALSE(tl.blackBeforePause);
        EXPECT_EQ(tl.peakAlpha, 1);

        EXPECT_EQ(pm().cameraXpos, c.toX);
        EXPECT_EQ(pm().cameraYpos, c.toY);
        EXPECT_EQ(pm().worldRoot->localPosition(), (Vec3{c.toX, c.toY, 0}));
        EXPECT_FALSE(black().activeSelf());
        EXPECT_EQ(black().color().a, 0);
        EXPECT_TRUE(chromeShown());
        EXPECT_EQ(game->store().data->before_cameraXpos, c.toX); // SetArrows ran on the new view
        EXPECT_EQ(game->store().data->before_cameraYpos, c.toY);
    }
}

TEST_F(FadeGame, HalfwayIntoTheFadeThePanelIsDarkeningOverTheOldView) {
    go(-6900, -1700);
    sequencer().start(pm().DarkMove1(-6900, -1700, -5600, -1700), "DarkMove1");
    for (int i = 0; i < 12; ++i) game->frame(kDt);
    EXPECT_TRUE(black().activeSelf());
    EXPECT_GT(black().color().a, 0);
    EXPECT_LT(black().color().a, 1);
    EXPECT_EQ(pm().cameraXpos, -6900);
    EXPECT_FALSE(chromeShown());
    EXPECT_FALSE(anyArrow());
    // The panel blocks taps on the world and the chrome under it.
    EXPECT_EQ(game->engine().scene().hitTest({540, 960}, game->engine().screen()), &black());
}

TEST_F(FadeGame, AStaleExpectedViewFadesButDoesNotMove) {
    struct Case {
        const char* name;
        std::function<Task(PanelManager&)> make;
    } cases[] = {
        {"DarkMove1", [](PanelManager& p) { return p.DarkMove1(-6900, -1700, -5600, -1700); }},
        {"DarkMove2", [](PanelManager& p) { return p.DarkMove2(-6900, -1700, -5600, -1700); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        go(-6900, -1700);
        sequencer().start(c.make(pm()), c.name);
        // The player is elsewhere by the time the screen is black.
        game->frame(kDt);
        pm().SetView(-1700, -1700);
        Timeline tl = follow(*this, c.name);
        EXPECT_EQ(tl.viewChanges, 0);
        EXPECT_EQ(tl.peakAlpha, 1);
        EXPECT_EQ(pm().cameraXpos, -1700);
        EXPECT_EQ(pm().cameraYpos, -1700);
        EXPECT_FALSE(black().activeSelf());
        EXPECT_EQ(black().color().a, 0);
        EXPECT_TRUE(chromeShown());
        EXPECT_TRUE(pm().left_arrow->activeSelf()); // the arrows of where the player is
        EXPECT_TRUE(pm().right_arrow->activeSelf());
        EXPECT_FALSE(pm().back_arrow->activeSelf());
    }
    // A view that differs from (b) by the least float step is not (b) either.
    go(-6900, -1700);
    sequencer().start(pm().DarkMove1(std::nextafter(-6900.0f, 0.0f), -1700, -5600, -1700), "DarkMove1");
    follow(*this, "DarkMove1");
    EXPECT_EQ(pm().cameraXpos, -6900);
}

TEST_F(FadeGame, TheUnconditionalFadesRunInFullEvenWhenAlreadyThere) {
    struct Case {
        const char* name;
        float seconds;
        std::function<Task(PanelManager&)> make;
    } cases[] = {
        {"DarkMove3", 0.6f, [](PanelManager& p) { return p.DarkMove3(-1700, -1700); }},
        {"DarkMove4", 3.5f, [](PanelManager& p) { return p.DarkMove4(-1700, -1700); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        go(-1700, -1700);
        pm().worldRoot->setLocalPosition({0, 0, 0}); // only the move puts the world root back
        sequencer().start(c.make(pm()), c.name);
        Timeline tl = follow(*this, c.name);
        const int expected = int(std::lround(c.seconds * 60));
        EXPECT_GE(tl.frames, expected);
        EXPECT_LE(tl.frames, expected + kLateFrames);
        EXPECT_EQ(tl.peakAlpha, 1);
        EXPECT_EQ(pm().worldRoot->localPosition(), (Vec3{-1700, -1700, 0}));
        EXPECT_FALSE(black().activeSelf());
        EXPECT_EQ(black().color().a, 0);
        EXPECT_TRUE(chromeShown());
        EXPECT_TRUE(anyArrow());
    }
}

TEST_F(FadeGame, TheTitleFadeHoldsBlackBeforeTheMove) {
    go(0, 0);
    sequencer().start(pm().DarkMove4(-1700, -1700), "DarkMove4");
    int blackFrames = 0;
    while (pm().cameraXpos == 0 && blackFrames < 600) {
        game->frame(kDt);
        if (black().color().a == 1) ++blackFrames;
    }
    // Fully black in the frame the 1 s fade ends and through the 30 frames of the hold.
    EXPECT_EQ(blackFrames, 31);
}

TEST_F(FadeGame, APanelLeftOpaqueBySomeoneElseStillEndsClear) {
    go(-6900, -1700);
    Color c = black().color();
    c.a = 1;
    black().setColor(c);
    sequencer().start(pm().DarkMove3(-5600, -1700), "DarkMove3");
    follow(*this, "DarkMove3");
    EXPECT_FALSE(black().activeSelf());
    EXPECT_EQ(black().color().a, 0);
}

} // namespace
} // namespace terminus
