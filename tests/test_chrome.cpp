#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "game/game.hpp"
#include "navigation/panel_manager.hpp"
#include "state/game_data_manager.hpp"
#include "support/game_fixture.hpp"

namespace terminus {
namespace {

// A started game on the shipped content and a fresh data folder.
struct ChromeGame : testing::GameFixture {
    // SetView comes first because SetArrows works from the current view: it picks the arrows for
    // it and is also the step that stores the view as the remembered one.
    void go(float x, float y) {
        pm().SetView(x, y);
        pm().SetArrows();
    }

    std::vector<SceneObject*> chrome() {
        PanelManager& p = pm();
        return {p.ItemBoxes,   p.Items,      p.Item_Text,      p.item_L_arrow, p.item_R_arrow,
                p.Menu_icon,   p.Menu_text,  p.Memo_icon,      p.Memo_text,    p.ShortCut_human_icon,
                p.ScShot_icon, p.Album_text, p.Down_hide_Black};
    }
    // How many of the thirteen chrome objects are shown; the chrome is all or nothing.
    int chromeShown() {
        // Each active object adds one, so a half-switched chrome gives a count between 1 and 12
        // and fails against both 0 and 13.
        int n = 0;
        for (SceneObject* o : chrome()) n += o->activeSelf();
        return n;
    }
    // Each arrow keeps its own place and a dash marks a hidden one, so left and right without back
    // reads "LR-".
    std::string arrows() {
        return std::string(pm().left_arrow->activeSelf() ? "L" : "-") +
               (pm().right_arrow->activeSelf() ? "R" : "-") + (pm().back_arrow->activeSelf() ? "B" : "-");
    }
    std::vector<SceneObject*> titleButtons() {
        PanelManager& p = pm();
        return {p.Start_button,       p.Continue_button, p.X_button,
                p.Riyoukiyaku_button, p.Privacy_button,  p.Brambleton_icon};
    }
};

// Where an overlay panel is: slid in at (0, 0, 0), parked at (-2000, 0, 0), or neither.
std::string where(const SceneObject* panel) {
    // The comparison is exact, so a panel stopped part way or shifted on another axis is reported
    // by its coordinates.
    const Vec3 p = panel->localPosition();
    if (p == Vec3{0, 0, 0}) return "in";
    if (p == Vec3{-2000, 0, 0}) return "out";
    return "at " + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z);
}

TEST_F(ChromeGame, AllUiTrueAfterAllUiFalseLeavesTheArrowsToSetArrows) {
    go(-1700, -1700); // left and right
    pm().AllUI_true();
    // Without arrows showing at the start, the "---" after AllUI_false would prove nothing.
    ASSERT_EQ(arrows(), "LR-");
    pm().AllUI_false();
    EXPECT_EQ(chromeShown(), 0);
    EXPECT_EQ(arrows(), "---");
    pm().AllUI_true();
    EXPECT_EQ(chromeShown(), 13);
    EXPECT_EQ(arrows(), "---");
    pm().SetArrows();
    EXPECT_EQ(arrows(), "LR-");
}

TEST_F(ChromeGame, TitleSlideInHidesEverythingAndTheButtonsComeBackWithContinueForAGameUnderWay) {
    // Continue follows the restoration's rule (a first photo, M0 or M1 solved), and the first item too.
    struct Case {
        const char* what;
        void (*set)(GameData&);
        bool continues;
    } cases[] = {
        {"a default record", [](GameData&) {}, false},
        {"getImage000", [](GameData& d) { d.getImage[0] = true; }, true},
        {"isClear_m1 alone", [](GameData& d) { d.isClear_m[1] = true; }, true},
        {"isClear_m0, its item not taken", [](GameData& d) { d.isClear_m[0] = true; }, true},
        {"photo 4", [](GameData& d) { d.isSc[4] = true; }, true},
        {"photo 2 alone", [](GameData& d) { d.isSc[2] = true; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Flags set by the previous case would otherwise keep Continue visible in a case that
        // expects it hidden.
        data() = GameData{};
        c.set(data());
        go(0, 0);
        // The chrome is switched on first so that the zero count below is the work of
        // Title_Slider_Fadein.
        pm().AllUI_true();
        pm().Title_Slider_Fadein();
        EXPECT_EQ(pm().cameraXpos, -1700);
        EXPECT_EQ(pm().cameraYpos, 2200);
        EXPECT_EQ(pm().worldRoot->localPosition(), (Vec3{-1700, 2200, 0}));
        // The backdrop is passed through, never remembered.
        EXPECT_EQ(data().before_cameraXpos, 0);
        EXPECT_EQ(data().before_cameraYpos, 0);
        EXPECT_EQ(chromeShown(), 0);
        EXPECT_EQ(arrows(), "---");
        for (SceneObject* b : titleButtons()) EXPECT_FALSE(b->activeSelf()) << b->name();

        pm().Title_UI_true();
        // For every button but Continue the expected value is true; for Continue the first half is
        // false, which leaves c.continues to decide.
        for (SceneObject* b : titleButtons())
            EXPECT_EQ(b->activeSelf(), b != pm().Continue_button || c.continues) << b->name();
        EXPECT_EQ(chromeShown(), 0);
    }
}

TEST_F(ChromeGame, TheShortcutMapShowsTheAreasThatProgressOpened) {
    struct Case {
        const char* what;
        void (*set)(GameData&);
        const char* shown; // areas 3 to 9
    } cases[] = {
        {"a default record", [](GameData&) {}, "-------"},
        {"isKyukeiKey", [](GameData& d) { d.isKyukeiKey = true; }, "3------"},
        {"AfterUseImage005", [](GameData& d) { d.AfterUseImage[5] = true; }, "-45----"},
        {"AfterUseImage016", [](GameData& d) { d.AfterUseImage[16] = true; }, "---6---"},
        {"AfterUseImage021", [](GameData& d) { d.AfterUseImage[21] = true; }, "----789"},
        // Flags of other items open nothing
        {"AfterUseImage004 and getImage005",
         [](GameData& d) {
             d.AfterUseImage[4] = true;
             d.getImage[5] = true;
         },
         "-------"},
        {"all four",
         [](GameData& d) {
             d.isKyukeiKey = d.AfterUseImage[5] = d.AfterUseImage[16] = d.AfterUseImage[21] = true;
         },
         "3456789"},
    };
    for (const Case& c : cases) {
        data() = GameData{};
        c.set(data());
        // Icons left on by an earlier opening must follow the record, too.
        for (SceneObject* icon : {pm().Area3_icon, pm().Area4_icon, pm().Area5_icon, pm().Area6_icon,
                                  pm().Area7_icon, pm().Area8_icon, pm().Area9_icon})
            icon->setActive(true);
        // Closed first, so the check below sees ShortCut_Move itself open the panel.
        pm().BlackPanel_shortCut->setActive(false);
        pm().ShortCut_Move();
        EXPECT_TRUE(pm().BlackPanel_shortCut->activeSelf()) << c.what;
        std::string shown;
        int area = 3;
        for (SceneObject* icon : {pm().Area3_icon, pm().Area4_icon, pm().Area5_icon, pm().Area6_icon,
                                  pm().Area7_icon, pm().Area8_icon, pm().Area9_icon}) {
            // The digit is built from the area number, so with areas 7, 8 and 9 open the text
            // becomes "----789".
            shown += icon->activeSelf() ? char('0' + area) : '-';
            ++area;
        }
        EXPECT_EQ(shown, c.shown) << c.what;
    }
}

TEST_F(ChromeGame, OverlaysAreRegisteredByNameWithoutNumberThree) {
    for (int k : {1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12})
        EXPECT_NE(game->engine().routines().sequence("SliderNum_" + std::to_string(k)), nullptr) << k;
    // An unknown name yields null, which is how the gap at 3 and the end after 12 are checked.
    EXPECT_EQ(game->engine().routines().sequence("SliderNum_3"), nullptr);
    EXPECT_EQ(game->engine().routines().sequence("SliderNum_13"), nullptr);
    for (const char* op :
         {"PanelManager.AllUI_false", "PanelManager.AllUI_true", "PanelManager.Title_Slider_Fadein",
          "PanelManager.Title_UI_true", "PanelManager.Move_collider_false", "PanelManager.Move_collider_true",
          "PanelManager.ShortCut_Move"})
        EXPECT_TRUE(game->engine().operations().has(op)) << op;
}

// A message stays its own time, and never less than it takes to read: 2.5 s and a second for every 12
// words.
float readingSeconds(const SceneObject& panel, float ownTime) {
    std::istringstream in(panel.text().value_or(""));
    int words = 0;
    for (std::string w; in >> w;) ++words;
    return std::max(ownTime, 2.5f + float(words) / 12);
}

TEST_F(ChromeGame, EachOverlayStaysUntilReadThenOutWithTheChromeAndArrowsBack) {
    struct Case {
        int number;
        float seconds;
    } cases[] = {{1, 1}, {2, 1}, {4, 3}, {6, 3}, {7, 1}, {8, 1}, {9, 1.5f}, {10, 1}, {11, 1}, {12, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("SliderNum_" + std::to_string(c.number));
        SceneObject* panel = pm().Slider[size_t(c.number)];
        go(-1700, -1700);
        pm().AllUI_false(); // as the zoom buttons do before they start an overlay
        pm().slider_goXpos = pm().slider_goYpos = pm().slider_backXpos = pm().slider_backYpos = 7;
        ASSERT_TRUE(game->engine().sequencer().start("SliderNum_" + std::to_string(c.number)));
        EXPECT_EQ(where(panel), "in");
        EXPECT_EQ(pm().slider_goXpos, 0);
        EXPECT_EQ(pm().slider_goYpos, 0);
        EXPECT_EQ(pm().slider_backXpos, 7); // the fields are only written by their own kind of move

        const float seconds = readingSeconds(*panel, c.seconds);
        EXPECT_GE(seconds, 2.5f);
        const int shownFrames = int(std::ceil(seconds * 60 - 1e-3f));
        frames(shownFrames - 1);
        EXPECT_EQ(where(panel), "in");
        EXPECT_EQ(chromeShown(), 0);
        EXPECT_EQ(arrows(), "---");
        frames(1);
        EXPECT_EQ(where(panel), "out");
        EXPECT_EQ(pm().slider_backXpos, -2000);
        EXPECT_EQ(pm().slider_backYpos, 0);
        EXPECT_EQ(chromeShown(), 13);
        EXPECT_EQ(arrows(), "LR-");
        EXPECT_TRUE(game->engine().sequencer().runningNames().empty());
        // Only its own panel moved.
        for (int k = 1; k <= 118; ++k) {
            SceneObject* other = pm().Slider[size_t(k)];
            if (other && k != c.number) {
                EXPECT_EQ(where(other), "out") << "Slider" << k;
            }
        }
    }
}

TEST_F(ChromeGame, ATapAnywhereClosesAMessageAtOnceAndWhatFollowsGoesOn) {
    const ScreenMapping& m = game->engine().screen();
    const ScreenSize screen = m.screen();
    frames(60); // the title's animation is over
    // The corners of the screen, over the top bar and the item strip, and the panel's middle.
    for (Vec2 at : {Vec2{5, 5}, Vec2{float(screen.width) - 5, float(screen.height) - 5},
                    Vec2{float(screen.width) / 2, float(screen.height) / 2}}) {
        go(-1700, -1700);
        pm().AllUI_false();
        game->engine().sequencer().start("SliderNum_2");
        frames(10);
        ASSERT_EQ(where(pm().Slider[2]), "in");
        game->tap(at);
        frames(1);
        EXPECT_EQ(where(pm().Slider[2]), "out");
        EXPECT_EQ(chromeShown(), 13);
        EXPECT_EQ(arrows(), "LR-");
        EXPECT_EQ(game->engine().sequencer().runningNames(), std::vector<std::string>{});
    }
    // The message of the sealed train's opening is a step of its sequence: closing it ends the sequence.
    go(-25100, -11900);
    game->engine().sequencer().start("SliderNum_5");
    frames(300);
    ASSERT_EQ(where(pm().Slider[5]), "in");
    game->tap({float(screen.width) / 2, float(screen.height) / 2});
    frames(1);
    EXPECT_EQ(where(pm().Slider[5]), "out");
    EXPECT_EQ(arrows(), "LRB");
    // A tap on a message closes it and nothing under it: the view stays.
    EXPECT_EQ(pm().cameraXpos, -12100);
}

TEST_F(ChromeGame, AnOverlayStartedDuringAnotherDoesNotStopIt) {
    go(-1700, -1700);
    pm().AllUI_false();
    game->engine().sequencer().start("SliderNum_4"); // 3.17 s: eight words
    frames(60);
    game->engine().sequencer().start("SliderNum_1"); // 3.25 s from here: nine words
    EXPECT_EQ(where(pm().Slider[4]), "in");
    EXPECT_EQ(where(pm().Slider[1]), "in");
    frames(150); // 3.5 s: the first is over and gives the chrome back under the second
    EXPECT_EQ(where(pm().Slider[4]), "out");
    EXPECT_EQ(where(pm().Slider[1]), "in");
    EXPECT_EQ(chromeShown(), 13);
    EXPECT_EQ(game->engine().sequencer().runningNames(), std::vector<std::string>{"SliderNum_1"});
    frames(60);
    EXPECT_EQ(where(pm().Slider[1]), "out");
    EXPECT_EQ(chromeShown(), 13);
    EXPECT_EQ(arrows(), "LR-");
}

TEST_F(ChromeGame, SliderNum5ShowsTheTrainOpeningThenItsMessage) {
    go(-25100, -11900);
    pm().AllUI_true();
    SceneObject* panel = pm().Slider[5];
    game->engine().sequencer().start("SliderNum_5");
    EXPECT_EQ(chromeShown(), 0);
    EXPECT_EQ(arrows(), "---");
    EXPECT_FALSE(pm().R1_121_1_buttonOFF->activeSelf());
    EXPECT_TRUE(pm().R1_121_2_buttonON->activeSelf());

    // Its message stays 3.25 s, the time its nine words take to read, longer than its own 3 s.
    struct Step {
        int atFrame;
        float viewX, viewY;
        bool panelIn, chromeAndArrows;
    } steps[] = {
        {59, -25100, -11900, false, false},  {60, -12100, -11900, false, false},
        {299, -12100, -11900, false, false}, {300, -12100, -11900, true, false},
        {494, -12100, -11900, true, false},  {495, -12100, -11900, false, true},
    };
    int now = 0;
    for (const Step& s : steps) {
        frames(s.atFrame - now);
        now = s.atFrame;
        SCOPED_TRACE("frame " + std::to_string(now));
        EXPECT_EQ(pm().cameraXpos, s.viewX);
        EXPECT_EQ(pm().cameraYpos, s.viewY);
        EXPECT_EQ(pm().worldRoot->localPosition(), (Vec3{s.viewX, s.viewY, 0}));
        EXPECT_EQ(where(panel), s.panelIn ? "in" : "out");
        EXPECT_EQ(chromeShown(), s.chromeAndArrows ? 13 : 0);
        EXPECT_EQ(arrows(), s.chromeAndArrows ? "LRB" : "---");
    }
    // The open train is remembered only once the arrows are set, at the end.
    EXPECT_EQ(data().before_cameraXpos, -12100);
    EXPECT_EQ(data().before_cameraYpos, -11900);
    EXPECT_TRUE(game->engine().sequencer().runningNames().empty());
}

// The browser's start-up: the content loaded a piece at a time, then the start-up a part at a time. Until
// the last piece is in, start() does nothing; then the game is the one a whole load makes.
TEST_F(ChromeGame, AGameLoadedInStepsStartsOnlyOnceItsContentIsIn) {
    game.reset();
    std::filesystem::remove_all(dir);
    Game stepped(services, defaultAssetsDirectory(), Game::InSteps{});
    stepped.start();
    EXPECT_FALSE(std::filesystem::exists(dir / "player.txt")) << "started before its content was in";
    int steps = 1;
    while (!stepped.loadStep()) ++steps;
    EXPECT_GT(steps, 10) << "a scene file a step";
    ASSERT_TRUE(stepped.ok());
    int parts = 1;
    while (!stepped.startStep()) ++parts;
    EXPECT_EQ(parts, 4);
    EXPECT_TRUE(std::filesystem::exists(dir / "player.txt")) << "a first start saves";
    EXPECT_TRUE(stepped.startStep()) << "started stays started";
    Game whole(services);
    EXPECT_EQ(stepped.engine().scene().size(), whole.engine().scene().size());
    EXPECT_EQ(stepped.panels().cameraYpos, 0) << "on the title";
}

} // namespace
} // namespace terminus
