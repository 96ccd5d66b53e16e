/*
 * Checks the numbered cases behind the zoom buttons and menu controls, from the tables through the
 * placed objects to what a tap does. The first tests compare the tables with each other and with
 * the scene; the next ones find each button, show it as the game would and hit it at its centre.
 * The rest call PanelMove_expand_2 with a number and read the view, arrows, chrome, panels, sounds
 * and saved data. All game tests share a fixture that boots onto an empty folder, and recorded
 * sounds must be drained before the step they are to judge.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/game.hpp"
#include "inventory/item_controller.hpp"
#include "memo/memo_manager.hpp"
#include "navigation/arrow_tables.hpp"
#include "navigation/panel_manager.hpp"
#include "navigation/zoom_tables.hpp"
#include "state/game_data_manager.hpp"

namespace terminus {
namespace {

using namespace zoom_tables;
using arrow_tables::BackKind;

std::string caseName(int n) {
    return "case " + std::to_string(n);
}
// Coordinates are cut to whole numbers, which is enough for the messages this is used in.
std::string viewName(View v) {
    return "(" + std::to_string(int(v.x)) + ", " + std::to_string(int(v.y)) + ")";
}
// The number is padded to three digits, so 7 gives Expand007. This is the inverse of
// zoomButtonNumber for 0 to 999.
std::string buttonName(int n) {
    char name[16];
    std::snprintf(name, sizeof name, "Expand%03d", n);
    return name;
}

// Where an overlay panel is: slid in at (0, 0, 0), parked at (-2000, 0, 0), or neither.
std::string where(const SceneObject* panel) {
    // The comparison is exact, so a panel stopped a little short of its place comes back as its
    // coordinates, which then show in the failure message.
    const Vec3 p = panel->localPosition();
    if (p == Vec3{0, 0, 0}) return "in";
    if (p == Vec3{-2000, 0, 0}) return "out";
    return "at " + std::to_string(p.x) + ", " + std::to_string(p.y);
}

// Gives the first back arrow that starts at this view, or null when the view has none. Callers
// have to test for null before they read where it leads.
const arrow_tables::Back* backFrom(View v) {
    for (const auto& b : arrow_tables::kBack)
        if (b.from == v) return &b;
    return nullptr;
}

// The cases the switch of PanelMove_expand_2 handles; every other case is in exactly one table.
std::set<int> switchCases() {
    // Seventeen single numbers and the 28 from 147 to 174 make 45 cases, which leaves 130 of the
    // 175 to the tables. A case moved between the switch and a table has to be moved here as well.
    std::set<int> s = {5, 6, 7, 8, 10, 50, 51, 52, 53, 56, 91, 92, 93, 95, 96, 119, 121};
    for (int n = 147; n <= 174; ++n) s.insert(n);
    return s;
}

// Where each world zoom button is tapped from. A close-up is entered from the view its back arrow
// returns to; a passage leaves from its first view; a two-stage passage from the view whose back arrow
// takes the same way in reverse.
struct Placement {
    int expandNum;
    View from;
    std::string why;
};
// The places are derived from the back arrows rather than listed, so a button and its way back are
// held to each other. A table row without a fitting back arrow is reported and left out, and the
// other buttons are still checked.
std::vector<Placement> worldButtons() {
    std::vector<Placement> out;
    // Only a plain cut counts as the way back from a close-up; the button then belongs in the view
    // that this cut leads to.
    auto closeUp = [&](int n, View target) {
        const auto* b = backFrom(target);
        if (!b || b->kind != BackKind::Cut) {
            ADD_FAILURE() << caseName(n) << ": no back cut from " << viewName(target);
            return;
        }
        out.push_back({n, b->to, "the back arrow of " + viewName(target)});
    };
    for (const ViewCase& v : kViewCases)
        if (v.expandNum != 37) closeUp(v.expandNum, v.view); // item 041's hot spot opens 37
    closeUp(kTrainLights.expandNum, kTrainLights.view);
    closeUp(kWiFiSign.expandNum, kWiFiSign.view);
    for (const FadeCase& f : kFades) out.push_back({f.expandNum, f.from, "the fade's first view"});
    out.push_back({kBoardGreenTrain.expandNum, kBoardGreenTrain.from, "the fade's first view"});
    // The way back must be a transit fade through the same middle view, otherwise the two
    // directions don't match and the row is reported.
    for (const TransitCase& t : kTransitFades) {
        const auto* b = backFrom(t.to);
        if (!b || b->kind != BackKind::TransitFade || !(b->transit == t.transit)) {
            ADD_FAILURE() << caseName(t.expandNum) << ": no transit back from " << viewName(t.to);
            continue;
        }
        out.push_back({t.expandNum, b->to, "the back arrow of " + viewName(t.to)});
    }
    // These two cases belong to the switch and open something over the view instead of moving to
    // another, so no table or back arrow gives their place and it is written out.
    out.push_back({91, {-16000, -15300}, "the socket where the spanner works the points"});
    out.push_back({174, {-3000, -22100}, "the ticket gate, once open"});
    return out;
}

// The train door stands on each train's picture at platform 2, so that it is there while either train is.
size_t copies(int expandNum) {
    return expandNum == 94 ? 2 : 1;
}

// Zoom buttons that ride on another object's picture: the page arrows of the two monitor boards.
const std::map<int, std::string> kRiders = {
    {50, "R1_60_leftArrow"},
    {51, "R1_60_rightArrow"},
    {52, "Image010_leftArrow"},
    {53, "Image010_rightArrow"},
};

// The enlarged items' second pictures are switched from a button on the item's own zoom panel.
const std::map<int, std::string> kOnItemPanels = {
    {12, "item_panel002"}, {22, "item_panel004"}, {57, "item_panel008"},  {74, "item_panel014"},
    {78, "item_panel015"}, {89, "item_panel016"}, {123, "item_panel020"},
};

// Controls the chrome and the menu pages bind to a case by number.
struct BoundControl {
    int expandNum;
    const char* name;
};
// Case 169 is missing on purpose: it has a back button on each hint panel, and the test of the
// controls adds those from the panels themselves.
constexpr BoundControl kBoundControls[] = {
    {5, "ScShot_icon"},
    {6, "ScShot_close_button"},
    {92, "TrainSwitch_close_button"},
    {93, "TrainSwitch_button"},
    {138, "Area1_icon"},
    {139, "Area2_icon"},
    {140, "Area3_icon"},
    {141, "Area4_icon"},
    {142, "Area5_icon"},
    {143, "Area6_icon"},
    {144, "Area7_icon"},
    {145, "Area8_icon"},
    {146, "Area9_icon"},
    {147, "ShortCut_human_icon"},
    {148, "ShortCut_close_button"},
    {149, "Riyoukiyaku_button"},
    {150, "Privacy_button"},
    {151, "Continue_button"},
    {152, "Start_button"},
    {153, "NewGame_yes_button"},
    {154, "NewGame_no_button"},
    {155, "Menu_icon"},
    {156, "Menu_close_button"},
    {157, "Memo_icon"},
    {158, "Memo_close_button"},
    {159, "Menu_title_button"},
    {160, "ToTitle_yes_button"},
    {161, "ToTitle_no_button"},
    {162, "Menu_hint_button"},
    {163, "Hint_cancel_button"},
    {164, "Hint1_button"},
    {165, "Hint2_button"},
    {166, "Menu_answer_button"},
    {167, "Answer_cancel_button"},
    {168, "Answer_button"},
    {170, "Menu_more_button"},
    {171, "More_back_button"},
    {172, "X_button"},
    {173, "Brambleton_icon"},
};

// The menu's pages have numbers among the hint panels, so a loop over the hint panels needs this
// to pass over them.
bool isMenuPage(int i) {
    return std::find(std::begin(kMenuPages), std::end(kMenuPages), i) != std::end(kMenuPages);
}

// A started game on the shipped content and a fresh data folder, with its sounds recorded.
struct ZoomGame : ::testing::Test {
    std::filesystem::path dir;
    PosixFileSystem files;
    RecordingLog log;
    Random random;
    AudioRecorder audio;
    RecordingUrlOpener urls;
    AdSdk ads;
    Services services;
    // Declared after the services and the recorders they point to. Members are destroyed in
    // reverse order, so nothing the game uses goes before it.
    std::unique_ptr<Game> game;

    ZoomGame() {
        // The test's own name is part of the folder, so tests run side by side in several
        // processes don't delete each other's saves.
        dir =
            std::filesystem::temp_directory_path() /
            ("terminus-zoom-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        services.files = &files;
        services.log = &log;
        services.random = &random;
        services.urls = &urls;
        services.ads = &ads;
        services.dataDirectory = dir.string();
        // Every output the game asks for writes to the one recorder, so sounds() hears them all,
        // whichever part of the game played them.
        services.makeAudioOutput = [this](const std::string& prefix) {
            return std::make_unique<RecordingAudioOutput>(audio, prefix);
        };
        boot();
    }
    ~ZoomGame() override {
        // The game goes first, so that nothing of it still uses the folder when that is deleted.
        game.reset();
        std::filesystem::remove_all(dir);
    }
    // Every boot starts a fresh game: table rows must not see each other's saves.
    void boot() {
        // The old game must be gone before its folder is removed, and the folder before the new
        // game is made, or the new one would start from the old save.
        game.reset();
        std::filesystem::remove_all(dir);
        game = std::make_unique<Game>(services);
        // An error found while the content is loaded fails the test here, with its own text,
        // instead of showing up later as a missing object.
        for (const auto& e : game->errors()) ADD_FAILURE() << e;
        game->start();
        // What the start itself played and logged is thrown away, so a test finds only what its
        // own steps caused.
        audio.take();
        log.take();
    }

    PanelManager& pm() { return game->panels(); }
    GameData& data() { return *game->store().data; }
    Scene& scene() { return game->engine().scene(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) game->frame(1.0f / 60);
    }
    // Two frames more than the time needs, so that a sequence which ends right on the second has
    // finished: 1 second runs 62 frames and 1.5 seconds run 92.
    void seconds(float s) { frames(int(s * 60) + 2); }
    // Moves the way the game does, arrows included, and leaves the view remembered. Tests that
    // need a view which is not remembered call SetView alone.
    void go(View v) {
        pm().SetView(v.x, v.y);
        pm().SetArrows();
    }
    View view() { return {pm().cameraXpos, pm().cameraYpos}; }
    // Hands over the sounds since the last call and empties the list. A bare call to it in a test
    // drops what the preparation played.
    std::vector<std::string> sounds() { return audio.take(); }
    // A missing object is reported here but null is still returned, since a fatal assertion can't
    // be used in a function with a result. Tests that go on to use the object stop on null
    // themselves.
    SceneObject* object(const std::string& name) {
        SceneObject* o = scene().find(name);
        EXPECT_NE(o, nullptr) << "no object " << name;
        return o;
    }
    Vec2 centre(const SceneObject& o) { return Scene::screenCentre(o, game->engine().screen()); }
    // The topmost thing that takes a tap at this point of the screen, or null where there is none.
    SceneObject* hitAt(Vec2 p) { return scene().hitTest(p, game->engine().screen()); }
    // A named sequence was asked for: either it runs now, or its concern has not registered it yet.
    bool asked(const std::string& sequence) {
        // The second half compares the words of a log message. If that message is reworded, a
        // sequence nobody has registered would read as one that was never asked for.
        return game->engine().sequencer().isRunning(sequence) ||
               log.contains("No timed sequence named \"" + sequence + "\"");
    }
    // Three places, for left, right and back, with a dash for an arrow that is off: a view with
    // side arrows only reads "LR-", a close-up "--B".
    std::string arrows() {
        return std::string(pm().left_arrow->activeSelf() ? "L" : "-") +
               (pm().right_arrow->activeSelf() ? "R" : "-") + (pm().back_arrow->activeSelf() ? "B" : "-");
    }
    // Counts how many of the thirteen chrome objects are switched on, so the tests expect 13 for
    // the whole chrome and 0 for none. Each object's own switch is counted, whatever its parents'
    // are.
    int chromeShown() {
        PanelManager& p = pm();
        int n = 0;
        for (SceneObject* o : {p.ItemBoxes, p.Items, p.Item_Text, p.item_L_arrow, p.item_R_arrow, p.Menu_icon,
                               p.Menu_text, p.Memo_icon, p.Memo_text, p.ShortCut_human_icon, p.ScShot_icon,
                               p.Album_text, p.Down_hide_Black})
            n += o->activeSelf();
        return n;
    }
    // Without a save file this gives an empty string, so a snapshot taken before the first save
    // can still be compared with a later one.
    std::string saveFile() {
        std::ifstream in(dir / "player.txt");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Everything a case could change, to compare before and after.
    std::string snapshot() {
        // One long string of the camera, the name, switch, x, y and alpha of each object, the save
        // file, the running sequences and a few flags. A new case that changes something else
        // needs that added here, or the tests that expect no change can't see it.
        std::ostringstream s;
        s << pm().cameraXpos << "," << pm().cameraYpos << ";";
        for (SceneObject* o : scene().objects()) {
            const Vec3 p = o->localPosition();
            const Color c = o->color();
            s << o->name() << o->activeSelf() << p.x << "," << p.y << "," << c.a << ";";
        }
        s << saveFile() << game->engine().sequencer().running() << pm().isTrainLight_Cor2
          << pm().isTrainWiFi_Cor2 << game->memo().isMemoAction << game->items().isShowInterstitial
          << pm().isShowReward;
        return s.str();
    }
};

// --- Tables

TEST(ZoomTables, EveryCaseIsInExactlyOneTableOrTheSwitch) {
    std::map<int, std::vector<std::string>> owners;
    for (const auto& e : kViewCases) owners[e.expandNum].push_back("views");
    for (const auto& e : kFades) owners[e.expandNum].push_back("fades");
    for (const auto& e : kTransitFades) owners[e.expandNum].push_back("transit fades");
    for (const auto& e : kToggles) owners[e.expandNum].push_back("toggles");
    for (const auto& e : kShortcuts) owners[e.expandNum].push_back("shortcuts");
    for (int n : switchCases()) owners[n].push_back("switch");
    // The count is fixed, so a view case can't disappear or be added without this test being
    // changed too.
    EXPECT_EQ(std::size(kViewCases), 105u);
    for (int n = 0; n < kCases; ++n) {
        // Looking a case up adds an empty entry when no table has it. After this loop the map
        // therefore holds every number from 0 up, plus any stray number a table brought in, and
        // the size below betrays the strays.
        const auto& o = owners[n];
        EXPECT_EQ(o.size(), 1u) << caseName(n) << " is in " << o.size() << " places";
    }
    EXPECT_EQ(owners.size(), size_t(kCases)) << "a table names a case outside 0 to 174";
}

TEST(ZoomTables, TablesKeepTheOrderOfTheirCases) {
    // Each number must be greater than the last, so a number given twice fails as well as one out
    // of order. Starting from -1 lets case 0 come first.
    auto ascending = [](const auto& table, const char* what) {
        int last = -1;
        for (const auto& e : table) {
            EXPECT_GT(e.expandNum, last) << what << ": " << caseName(e.expandNum) << " out of order";
            last = e.expandNum;
        }
    };
    ascending(kViewCases, "views");
    ascending(kFades, "fades");
    ascending(kTransitFades, "transit fades");
    ascending(kToggles, "toggles");
    ascending(kShortcuts, "shortcuts");
}

// The name alone decides: Expand175 and Expand999 give their numbers although no such case exists,
// and the range is judged elsewhere. The forms with a sign or a space are three characters that a
// lenient number reader would accept; here they give -1.
TEST(ZoomTables, ButtonNamesAreExpandAndExactlyThreeDigits) {
    struct Name {
        const char* name;
        int expandNum;
    } names[] = {
        {"Expand007", 7},  {"Expand000", 0},   {"Expand174", 174}, {"Expand175", 175}, {"Expand999", 999},
        {"Expand7", -1},   {"Expand07", -1},   {"expand007", -1},  {"EXPAND007", -1},  {"Expand0070", -1},
        {"Expand00a", -1}, {"Expand-07", -1},  {"Expand 07", -1},  {"XExpand07", -1},  {"Expand", -1},
        {"", -1},          {"Expand007 ", -1}, {"image007", -1},
    };
    for (const Name& n : names) EXPECT_EQ(zoomButtonNumber(n.name), n.expandNum) << '"' << n.name << '"';
}

TEST_F(ZoomGame, EveryViewTheTablesNameIsAViewOfTheWorld) {
    // A set, so a view that several pictures share counts once. The positions are compared
    // exactly, and a table entry that is off by a fraction is no view.
    std::set<std::pair<float, float>> views;
    for (SceneObject* o : scene().objects())
        if (o->viewPicture()) views.insert({o->viewPicture()->x, o->viewPicture()->y});
    EXPECT_EQ(views.size(), 168u);
    auto isView = [&](View v) { return views.count({v.x, v.y}) > 0; };
    for (const auto& e : kViewCases) EXPECT_TRUE(isView(e.view)) << caseName(e.expandNum);
    for (const auto& e : kFades) EXPECT_TRUE(isView(e.from) && isView(e.to)) << caseName(e.expandNum);
    for (const auto& e : kTransitFades)
        EXPECT_TRUE(isView(e.transit) && isView(e.to)) << caseName(e.expandNum);
    for (const auto& e : kShortcuts) EXPECT_TRUE(isView(e.to)) << caseName(e.expandNum);
    for (View v : {kTrainLights.view, kWiFiSign.view, kBoardGreenTrain.from, kBoardGreenTrain.to, kFirstView,
                   kSealedTrain, kTitleView})
        EXPECT_TRUE(isView(v)) << viewName(v);
    for (const auto& t : kToggles) EXPECT_NE(pm().*t.object, nullptr) << caseName(t.expandNum);
}

// --- Content

TEST_F(ZoomGame, EachWorldButtonIsInTheViewItIsTappedFromAndATapAtItsCentreHitsIt) {
    const ScreenMapping& screen = game->engine().screen();
    const std::vector<Placement> placements = worldButtons();
    for (const Placement& p : placements) {
        SCOPED_TRACE(caseName(p.expandNum) + ", from " + viewName(p.from) + " (" + p.why + ")");
        const auto all = scene().findAll(buttonName(p.expandNum));
        // Fatal, because a missing button would otherwise let the loop below pass without checking
        // anything.
        ASSERT_EQ(all.size(), copies(p.expandNum));
        for (SceneObject* button : all) {
            ASSERT_EQ(button->binding(), (Binding{"PanelManager.PanelMove_expand_1", std::nullopt}));
            // Climbs to the nearest holder that is a view's picture. The button may sit deeper, as
            // a child of a door or a lid, and still belongs to that view.
            const SceneObject* picture = button->parent();
            while (picture && !picture->viewPicture()) picture = picture->parent();
            ASSERT_NE(picture, nullptr) << "not in any view";
            EXPECT_EQ((View{picture->viewPicture()->x, picture->viewPicture()->y}), p.from)
                << "stands in " << picture->name();
            EXPECT_GE(button->size().x, 120);
            EXPECT_GE(button->size().y, 120);
            // Over a drawing the drawn thing invites the tap; the label names it for the developer.
            EXPECT_TRUE(button->text() || button->label()) << "a zoom button says what it leads to";

            // The view's arrows and the whole chrome are shown first, so a button hidden under one
            // of them fails the hit below.
            go(p.from);
            pm().AllUI_true();
            // The way through a lock is a child of the lock's open picture: it is there once that shows.
            std::vector<std::pair<SceneObject*, bool>> was;
            // Each holder between the button and the picture is switched on, and its old state
            // noted first, so that the end of the loop can put everything back.
            for (SceneObject* a = button->parent(); a != picture; a = a->parent()) {
                was.push_back({a, a->activeSelf()});
                a->setActive(true);
                // The other states of the same thing share its spot and never show with it: the door shut
                // (and its lock's catcher) goes when the open door shows.
                for (SceneObject* other : a->parent()->children())
                    if (other != a && other->activeSelf() && other->localPosition() == a->localPosition() &&
                        other->size() == a->size()) {
                        was.push_back({other, true});
                        other->setActive(false);
                    }
            }
            EXPECT_EQ(hitAt(centre(*button)), button);
            // It covers nothing else that takes taps here, nor any part of an arrow the view may show.
            const Vec2 c = centre(*button), s = Scene::screenSize(*button, screen);
            // Two boxes overlap when their centres are nearer than half their sizes together on
            // both axes. Boxes 120 wide with centres 120 apart only touch, since 120 is not less
            // than 120.
            auto overlaps = [&](const SceneObject& o) {
                const Vec2 oc = centre(o), os = Scene::screenSize(o, screen);
                return std::abs(c.x - oc.x) < (s.x + os.x) / 2 && std::abs(c.y - oc.y) < (s.y + os.y) / 2;
            };
            // The arrows are tested whether or not they are on, because the same view can show an
            // arrow later.
            for (SceneObject* arrow : {pm().left_arrow, pm().right_arrow, pm().back_arrow})
                EXPECT_FALSE(overlaps(*arrow)) << "overlaps " << arrow->name();
            // A blocker (a closed thing's catcher) or a plain thing's catcher may lie under it: the button
            // is on top and the rest of the thing keeps its taps.
            for (SceneObject* o : scene().objects()) {
                // Things that are off, have no collider or are tagged as blockers are passed over,
                // and so is the button itself, which overlaps itself.
                if (o == button || !o->hasCollider() || !o->activeInHierarchy() || o->tag() == "Blocker")
                    continue;
                if (o->binding() && o->binding()->operation == "PanelManager.Scenery_Tap") continue;
                EXPECT_FALSE(overlaps(*o)) << "overlaps " << o->name();
            }
            // All buttons are checked in one game, so a door left open here would change what the
            // next button meets.
            for (auto [a, active] : was) a->setActive(active);
        }
    }
}

TEST_F(ZoomGame, OnlyTheWorldButtonsTheBoardArrowsAndTheItemPanelsCarryZoomButtonNames) {
    std::set<int> expected;
    for (const Placement& p : worldButtons()) expected.insert(p.expandNum);
    // The insertion must be new: a number that already stands in a view can't also ride on a board
    // arrow or an item panel.
    for (const auto& [n, _] : kRiders) EXPECT_TRUE(expected.insert(n).second) << caseName(n);
    for (const auto& [n, _] : kOnItemPanels) EXPECT_TRUE(expected.insert(n).second) << caseName(n);
    std::map<int, int> found;
    for (SceneObject* o : scene().objects())
        if (int n = zoomButtonNumber(o->name()); n >= 0) ++found[n];
    // Goes through all three-digit numbers, not just the cases, so a stray Expand175 or Expand999
    // is found too. Numbers nobody expects must be absent, and 94 is expected twice.
    for (int n = 0; n < 1000; ++n) EXPECT_EQ(found[n], expected.count(n) ? copies(n) : 0) << buttonName(n);
}

TEST_F(ZoomGame, TheBoardArrowsCarryAButtonThatCoversThemExactly) {
    for (const auto& [n, arrowName] : kRiders) {
        SCOPED_TRACE(caseName(n));
        SceneObject* button = object(buttonName(n));
        SceneObject* arrow = object(arrowName);
        ASSERT_TRUE(button && arrow);
        // As a child of the arrow, at its centre and of its size, the button comes and goes with
        // the arrow's picture and takes the tap anywhere on it.
        EXPECT_EQ(button->parent(), arrow);
        EXPECT_EQ(button->localPosition(), (Vec3{0, 0, 0}));
        EXPECT_EQ(button->size(), arrow->size());
        EXPECT_EQ(button->binding(), (Binding{"PanelManager.PanelMove_expand_1", std::nullopt}));
    }
}

TEST_F(ZoomGame, EachItemPanelCarriesTheButtonOfItsSecondPicture) {
    for (const auto& [n, panelName] : kOnItemPanels) {
        SCOPED_TRACE(caseName(n));
        SceneObject* button = object(buttonName(n));
        SceneObject* panel = object(panelName);
        ASSERT_TRUE(button && panel);
        EXPECT_EQ(button->parent(), panel);
        EXPECT_EQ(button->binding(), (Binding{"PanelManager.PanelMove_expand_1", std::nullopt}));
        EXPECT_GE(button->size().x, 88);
        EXPECT_GE(button->size().y, 88);
        // Opened over the game, the panel shows the button on top.
        go({-1700, -1700});
        pm().AllUI_true();
        // The closed place is kept and restored, or this panel would still lie over the next one
        // when that is tested.
        const Vec3 closed = panel->localPosition();
        panel->setLocalPosition({0, -40, 0});
        EXPECT_EQ(hitAt(centre(*button)), button);
        panel->setLocalPosition(closed);
    }
}

TEST_F(ZoomGame, ChromeAndMenuControlsAreBoundToTheirCasesAndCanBeTapped) {
    std::vector<std::pair<int, SceneObject*>> controls;
    for (const BoundControl& b : kBoundControls) controls.push_back({b.expandNum, object(b.name)});
    // Every hint panel that exists and is no menu page must have a back button of its own, found
    // by the panel's number. Empty places in the list of panels are skipped.
    for (int i = kFirstHintPanel; i <= kLastHintPanel; ++i)
        if (pm().Slider[size_t(i)] && !isMenuPage(i))
            controls.push_back({169, object("Slider" + std::to_string(i) + "_back_button")});
    // The 39 controls of the table and 96 back buttons make 135. A hint panel added or taken away
    // changes the 96.
    EXPECT_EQ(controls.size(), std::size(kBoundControls) + 96);
    for (auto [n, control] : controls) {
        ASSERT_NE(control, nullptr);
        SCOPED_TRACE(caseName(n) + ", " + control->name());
        EXPECT_EQ(control->binding(), (Binding{"PanelManager.PanelMove_expand_2", n}));
        EXPECT_GE(control->size().x, 120);
        EXPECT_GE(control->size().y, 120);
        EXPECT_TRUE(control->text().has_value() || !control->art().empty())
            << "a control says what it does, in words or by its drawing";
        // Show it as the game would: its panel slid in, it and its holders active.
        std::vector<std::pair<SceneObject*, bool>> restoreActive;
        std::vector<std::pair<SceneObject*, Vec3>> restorePlace;
        // Climbs from the control to the root, switches each holder on and slides in those that
        // are panels, with the old switches and places noted for the way back.
        for (SceneObject* o = control; o; o = o->parent()) {
            restoreActive.push_back({o, o->activeSelf()});
            o->setActive(true);
            const bool panel = std::find(pm().Slider.begin(), pm().Slider.end(), o) != pm().Slider.end();
            // The first menu page is shown by its switch alone and is not slid, so it keeps its
            // place.
            if (panel && o != pm().Slider[0]) {
                restorePlace.push_back({o, o->localPosition()});
                pm().SlideIn(o);
            }
        }
        EXPECT_EQ(hitAt(centre(*control)), control);
        // Put back at once, because an open panel would cover the controls still to come.
        for (auto [o, active] : restoreActive) o->setActive(active);
        for (auto [o, place] : restorePlace) o->setLocalPosition(place);
    }
    // The hint display's own back arrow leads back to the game as well.
    EXPECT_EQ(pm().SkelbackArrow->binding(), (Binding{"PanelManager.PanelMove_expand_2", 169}));
}

// --- The tap

TEST_F(ZoomGame, ATapOnAZoomButtonRunsItsCaseAndATapOnAnythingElseRunsNothing) {
    go({-1700, -3400});
    SceneObject* button = object("Expand002");
    // Goes the whole way of a real tap: the point hits the button, its binding runs, and the name
    // gives the case.
    EXPECT_EQ(game->tap(centre(*button)), button);
    EXPECT_EQ(view(), (View{-3000, -3400}));
    EXPECT_EQ(pm().ClickExpand, button);

    // Names that only look like zoom buttons, laid over the view: a tap hits them and runs nothing.
    int k = 0;
    for (const char* name : {"Expand3", "expand003", "Expand0030", "Expand175", "EXPAND003", "Expand-03"}) {
        SCOPED_TRACE(name);
        ObjectDef lookalike;
        lookalike.name = name;
        lookalike.parent = "Canvas";
        // The lookalikes are 100 wide and set 120 apart, from -300 to 300, so none covers the next
        // and each is hit at its own centre.
        lookalike.local = {-300.0f + 120 * float(k++), 150, 0};
        lookalike.size = {100, 100};
        lookalike.collider = true;
        lookalike.binding = Binding{"PanelManager.PanelMove_expand_1", std::nullopt};
        std::string error;
        SceneObject* fake = scene().add(lookalike, error);
        ASSERT_NE(fake, nullptr) << error;
        go({-1700, -3400});
        sounds();
        // Taken after the lookalike is added, since the snapshot lists every object in the scene
        // and would differ by the new one.
        const std::string before = snapshot();
        EXPECT_EQ(game->tap(centre(*fake)), fake);
        EXPECT_EQ(pm().ClickExpand, fake);
        EXPECT_EQ(snapshot(), before);
        EXPECT_TRUE(sounds().empty());
    }
}

TEST_F(ZoomGame, ATapOnEmptySpaceRunsNothingEvenRightAfterAZoomButton) {
    go({-1700, -1700});
    SceneObject* button = object("Expand000");
    game->tap(centre(*button));
    ASSERT_EQ(view(), (View{-3000, -1700}));
    // The picture itself takes no taps; nothing lies here in this view (the pillar under the note).
    const Vec2 empty = {540, 1100};
    // Makes sure of the premise: if content is ever placed at this point, the test stops here
    // instead of checking something else.
    ASSERT_EQ(hitAt(empty), nullptr);
    const std::string before = snapshot();
    // The operation is called directly, because a tap that hits nothing has no binding to run.
    // This shows that it looks at the present position and doesn't repeat the button remembered
    // from the tap before.
    game->engine().setTapPosition(empty);
    pm().PanelMove_expand_1();
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(pm().ClickExpand, button) << "the last object hit stays the last object hit";
}

TEST_F(ZoomGame, BeforeTheStartUpSetsTheQuantityNoNameMatches) {
    go({-1700, -1700});
    // Start-up sets this to 175. With 0 even Expand000, a good name on a real button, must move
    // nothing.
    pm().ExpandQuantity = 0;
    game->tap(centre(*object("Expand000")));
    EXPECT_EQ(view(), (View{-1700, -1700}));
}

TEST_F(ZoomGame, NumbersOutsideTheCasesDoNothing) {
    go({-1700, -1700});
    pm().AllUI_true();
    sounds();
    const std::string before = snapshot();
    for (int n : {-1, 175, 176, 999, 1000, INT_MIN, INT_MAX}) {
        // Called with the number itself, past any check of names. The values next to the range and
        // the ends of int show that both sides are guarded.
        pm().PanelMove_expand_2(n);
        EXPECT_EQ(snapshot(), before) << caseName(n);
        EXPECT_TRUE(sounds().empty()) << caseName(n);
    }
}

// --- The cases

TEST_F(ZoomGame, EachViewCaseShowsItsViewWithItsArrowsAndNoSound) {
    for (const ViewCase& v : kViewCases) {
        SCOPED_TRACE(caseName(v.expandNum) + " to " + viewName(v.view));
        go({-1700, -1700});
        sounds();
        pm().PanelMove_expand_2(v.expandNum);
        EXPECT_EQ(view(), v.view);
        EXPECT_EQ(pm().worldRoot->localPosition(), (Vec3{v.view.x, v.view.y, 0}));
        // The arrows are read as the case left them and worked out again afterwards. If the case
        // had forgotten them, those of the view before would still show and the two would differ.
        const std::string shown = arrows();
        pm().SetArrows();
        EXPECT_EQ(arrows(), shown) << "the arrows of the view";
        EXPECT_TRUE(sounds().empty());
    }
}

TEST_F(ZoomGame, CasesOneHundredSixAndOneHundredEightShareTheirView) {
    for (int n : {106, 108}) {
        go({-6900, -18700});
        // Two cases, one view: it has a single back arrow, so both buttons have to stand in the
        // view which that arrow leads to.
        pm().PanelMove_expand_2(n);
        EXPECT_EQ(view(), (View{-8200, -18700})) << caseName(n);
        EXPECT_EQ(arrows(), "--B") << caseName(n);
    }
}

TEST_F(ZoomGame, FadesPlayTheStepAndMoveOnlyWhenTheScreenIsBlack) {
    std::vector<FadeCase> fades(std::begin(kFades), std::end(kFades));
    // Case 95 has its own entry since it may also seal the train, but as a fade it must behave
    // like the rest.
    fades.push_back(kBoardGreenTrain);
    for (const FadeCase& f : fades) {
        SCOPED_TRACE(caseName(f.expandNum));
        data().isGreenSealed = true; // keeps 95 to its fade
        go(f.from);
        sounds();
        pm().PanelMove_expand_2(f.expandNum);
        EXPECT_EQ(sounds(), std::vector<std::string>{"SE_000"});
        EXPECT_TRUE(game->engine().sequencer().isRunning("DarkMove1"));
        // The move waits for the dark. If it came earlier, the player would see the picture jump.
        EXPECT_EQ(view(), f.from) << "still in the first view until the screen is dark";
        seconds(1);
        EXPECT_EQ(view(), f.to);
        EXPECT_FALSE(game->engine().sequencer().isRunning("DarkMove1"));
    }
}

TEST_F(ZoomGame, TransitFadesShowTheTransitViewAtOnceWithoutRememberingIt) {
    for (const TransitCase& t : kTransitFades) {
        SCOPED_TRACE(caseName(t.expandNum));
        const auto* from = backFrom(t.to);
        ASSERT_NE(from, nullptr);
        // Starts where the back arrow of the destination leads, which is where this passage
        // begins.
        go(from->to);
        const View remembered = {data().before_cameraXpos, data().before_cameraYpos};
        sounds();
        pm().PanelMove_expand_2(t.expandNum);
        EXPECT_EQ(view(), t.transit);
        EXPECT_EQ(pm().worldRoot->localPosition(), (Vec3{t.transit.x, t.transit.y, 0}));
        // The middle view is only passed through. If it were remembered, a return to the
        // remembered view would land the player halfway.
        EXPECT_EQ((View{data().before_cameraXpos, data().before_cameraYpos}), remembered);
        EXPECT_EQ(sounds(), std::vector<std::string>{"SE_000"});
        EXPECT_TRUE(game->engine().sequencer().isRunning("DarkMove2"));
        seconds(1.5f);
        EXPECT_EQ(view(), t.to);
    }
}

TEST_F(ZoomGame, TogglesSwitchTheirPictureOnAndOff) {
    for (const ToggleCase& t : kToggles) {
        SCOPED_TRACE(caseName(t.expandNum));
        SceneObject* picture = pm().*t.object;
        // The picture must start switched off, or the two calls would end in the opposite states.
        // They also leave it off again.
        ASSERT_FALSE(picture->activeSelf());
        pm().PanelMove_expand_2(t.expandNum);
        EXPECT_TRUE(picture->activeSelf());
        pm().PanelMove_expand_2(t.expandNum);
        EXPECT_FALSE(picture->activeSelf());
        EXPECT_TRUE(sounds().empty());
    }
}

TEST_F(ZoomGame, ShortcutsCloseTheMapAndFadeToTheirDestination) {
    for (const ShortcutCase& s : kShortcuts) {
        SCOPED_TRACE(caseName(s.expandNum) + " to " + viewName(s.to));
        go({0, 0});
        // The map is opened first, so that its closing can be seen, and the sound of the opening
        // is dropped before the shortcut itself is judged.
        pm().PanelMove_expand_2(147);
        ASSERT_TRUE(pm().BlackPanel_shortCut->activeSelf());
        sounds();
        pm().PanelMove_expand_2(s.expandNum);
        EXPECT_EQ(sounds(), std::vector<std::string>{"SE_033"});
        EXPECT_FALSE(pm().BlackPanel_shortCut->activeSelf());
        EXPECT_TRUE(game->engine().sequencer().isRunning("DarkMove3"));
        seconds(1);
        EXPECT_EQ(view(), s.to);
    }
}

TEST_F(ZoomGame, TheShortcutMapOpensOnlyBeforeTheSealAndClosesWithItsButton) {
    go({-1700, -1700});
    pm().AllUI_true();
    sounds();
    pm().PanelMove_expand_2(147);
    EXPECT_EQ(sounds(), std::vector<std::string>{"SE_033"});
    EXPECT_TRUE(pm().BlackPanel_shortCut->activeSelf());
    pm().PanelMove_expand_2(148);
    EXPECT_EQ(sounds(), std::vector<std::string>{"SE_033"});
    EXPECT_FALSE(pm().BlackPanel_shortCut->activeSelf());

    // Sealed in, the map rattles and says why, in a caption that leaves the chrome and the view alone.
    data().isGreenSealed = true;
    // The same case as before now takes the other way: the locked sound in place of the click, and
    // the map stays shut.
    pm().PanelMove_expand_2(147);
    EXPECT_EQ(sounds(), std::vector<std::string>{"SE_locked"});
    EXPECT_FALSE(pm().BlackPanel_shortCut->activeSelf());
    EXPECT_TRUE(pm().Tap_caption->activeSelf());
    EXPECT_EQ(pm().Tap_caption->text(), std::optional<std::string>("The doors are sealed."));
    EXPECT_EQ(chromeShown(), pm().chromeShown().second);
    EXPECT_FALSE(asked("SliderNum_12"));
}

TEST_F(ZoomGame, StartAsksFirstOnlyWhenAGameIsUnderWay) {
    // Each row sets one mark on a fresh game, so any of the seven by itself must bring up the
    // question.
    struct Progress {
        const char* what;
        void (*set)(GameData&);
    } progress[] = {
        {"isSc000", [](GameData& d) { d.isSc[0] = true; }},
        {"isSc001", [](GameData& d) { d.isSc[1] = true; }},
        {"isSc004", [](GameData& d) { d.isSc[4] = true; }},
        {"isSc007", [](GameData& d) { d.isSc[7] = true; }},
        {"isSc008", [](GameData& d) { d.isSc[8] = true; }},
        {"isClear_m0", [](GameData& d) { d.isClear_m[0] = true; }},
        {"isClear_m1", [](GameData& d) { d.isClear_m[1] = true; }},
    };
    for (const Progress& p : progress) {
        SCOPED_TRACE(p.what);
        boot();
        p.set(data());
        pm().PanelMove_expand_2(152);
        EXPECT_EQ(sounds(), std::vector<std::string>{"SE_033"});
        EXPECT_TRUE(pm().SkelBlackPanel_zero->activeSelf());
        EXPECT_FALSE(pm().SkelbackArrow->activeSelf());
        EXPECT_EQ(where(pm().Slider[105]), "in");
        EXPECT_FALSE(game->engine().sequencer().isRunning("DarkMove4"));
        // Waits as long as the fade from the title would need, to show that none was started and
        // that the title stays until the player answers.
        seconds(4);
        EXPECT_EQ(view(), (View{0, 0}));
    }
}

TEST_F(ZoomGame, StartWithoutProgressLeavesTheTitleAtOnceAndResetsNothing) {
    // Photos and mysteries other than the seven that mark a game under way do not count.
    data().isSc[2] = true;
    data().isClear_m[5] = true;
    pm().PanelMove_expand_2(152);
    EXPECT_EQ(sounds(), std::vector<std::string>{"SE_033"});
    EXPECT_TRUE(game->engine().sequencer().isRunning("DarkMove4"));
    EXPECT_EQ(where(pm().Slider[105]), "out");
    EXPECT_FALSE(pm().SkelBlackPanel_zero->activeSelf());
    seconds(4);
    EXPECT_EQ(view(), kFirstView);
    EXPECT_EQ(chromeShown(), 13);
    EXPECT_EQ(arrows(), "LR-");
    // Leaving the title without the question must not wipe anything: the two marks set at the
    // beginning are still there.
    EXPECT_TRUE(data().isSc[2]);
    EXPECT_TRUE(data().isClear_m[5]);
}

TEST_F(ZoomGame, TheNewGameConfirmationStartsOverOrGoesBack) {
    // One mark of progress makes case 152 ask. Case 154 then goes back to the title, and case 153
    // goes on to the first view.
    data().isClear_m[1] = true;
    pm().PanelMove_expand_2(152);
    pm().PanelMove_expand_2(154);
    EXPECT_EQ(sounds(), (std::vector<std::string>{"SE_033", "SE_033"}));
    EXPECT_FALSE(pm().SkelBlackPanel_zero->activeSelf());
    EXPECT_EQ(where(pm().Slider[105]), "out");
    EXPECT_EQ(view(), (View{0, 0}));

    pm().PanelMove_expand_2(152);
    pm().PanelMove_expand_2(153);
    EXPECT_EQ(sounds(), (std::vector<std::string>{"SE_033", "SE_033"}));
    EXPECT_FALSE(pm().SkelBlackPanel_zero->activeSelf());
    EXPECT_EQ(where(pm().Slider[105]), "out");
    EXPECT_TRUE(game->engine().sequencer().isRunning("DarkMove4"));
    seconds(4);
    EXPECT_EQ(view(), kFirstView);
}

TEST_F(ZoomGame, ContinueLandsOnTheFirstViewOrInTheSealedTrain) {
    for (bool sealed : {false, true}) {
        SCOPED_TRACE(sealed ? "sealed" : "not sealed");
        // A new boot for each round, so the second starts at the title and not in the view where
        // the first one ended.
        boot();
        data().isGreenSealed = sealed;
        pm().PanelMove_expand_2(151);
        EXPECT_EQ(sounds(), std::vector<std::string>{"SE_033"});
        EXPECT_TRUE(game->engine().sequencer().isRunning("DarkMove4"));
        seconds(4);
        EXPECT_EQ(view(), sealed ? kSealedTrain : kFirstView);
        EXPECT_EQ(arrows(), "LR-"); // sealed in, the way back out is gone
    }
}

TEST_F(ZoomGame, TheTrainSwitchOpensOverAClearShieldUnlessItem020IsUsed) {
    go({-16000, -15300});
    pm().AllUI_true();
    // Kept to show that only the alpha changes: 0 while the switch is open, so the panel covers
    // the view unseen, and 1 again once it closes.
    const Color black = pm().BlackPanel_zero->color();
    pm().PanelMove_expand_2(91);
    EXPECT_EQ(sounds(), std::vector<std::string>{"SE_033"});
    EXPECT_EQ(chromeShown(), 0);
    EXPECT_EQ(arrows(), "---");
    EXPECT_TRUE(pm().BlackPanel_zero->activeSelf());
    EXPECT_EQ(pm().BlackPanel_zero->color(), (Color{black.r, black.g, black.b, 0}));
    EXPECT_EQ(where(pm().Slider[3]), "in");

    pm().PanelMove_expand_2(92);
    EXPECT_EQ(sounds(), std::vector<std::string>{"SE_033"});
    EXPECT_EQ(where(pm().Slider[3]), "out");
    EXPECT_FALSE(pm().BlackPanel_zero->activeSelf());
    EXPECT_EQ(pm().BlackPanel_zero->color(), (Color{black.r, black.g, black.b, 1}));
    EXPECT_EQ(chromeShown(), 13);
    EXPECT_EQ(arrows(), "--B");

    // With item 020 used the same tap brings a message instead, silently, and neither the panel
    // nor its shield appears.
    data().AfterUseImage[20] = true;
    pm().PanelMove_expand_2(91);
    EXPECT_TRUE(sounds().empty());
    EXPECT_TRUE(asked("SliderNum_8"));
    EXPECT_EQ(where(pm().Slider[3]), "out");
    EXPECT_FALSE(pm().BlackPanel_zero->activeSelf());
}

TEST_F(ZoomGame, TheSwitchSwapsTheTrainsAndSavesOrOnlyClosesWithNoneToSwap) {
    struct Trains {
        bool red, green;
        bool redAfter, greenAfter;
        const char* sequence; // nullptr: nothing to swap
    } cases[] = {
        {true, false, false, true, "TrainEtoF_Move1"},
        {false, true, true, false, "TrainFtoE_Move1"},
        {false, false, false, false, nullptr},
        {true, true, true, true, nullptr},
    };
    // A swap needs exactly one train present. Red alone becomes green alone with TrainEtoF_Move1
    // and the reverse runs TrainFtoE_Move1; with none or both, the flags stay and no sequence is
    // asked for.
    for (const Trains& t : cases) {
        SCOPED_TRACE(std::string("red ") + (t.red ? "true" : "false") + ", green " +
                     (t.green ? "true" : "false"));
        boot();
        go({-16000, -15300});
        pm().AllUI_true();
        data().isRedTrain = t.red;
        data().isGreenTrain = t.green;
        pm().PanelMove_expand_2(91);
        sounds();
        pm().PanelMove_expand_2(93);
        EXPECT_EQ(sounds(), std::vector<std::string>{"SE_033"});
        EXPECT_EQ(where(pm().Slider[3]), "out");
        EXPECT_EQ(data().isRedTrain, t.redAfter);
        EXPECT_EQ(data().isGreenTrain, t.greenAfter);
        // Both names are tested in every row, so a swap that also started the opposite sequence
        // would fail.
        for (const char* s : {"TrainEtoF_Move1", "TrainFtoE_Move1"})
            EXPECT_EQ(asked(s), t.sequence && std::string(s) == t.sequence) << s;
        if (!t.sequence) {
            // Case 92's closing: the world, the chrome and the arrows come back.
            EXPECT_FALSE(pm().BlackPanel_zero->activeSelf());
            EXPECT_EQ(pm().BlackPanel_zero->color().a, 1);
            EXPECT_EQ(chromeShown(), 13);
            EXPECT_EQ(arrows(), "--B");
        }
        // Loading replaces the flags in memory with those of the file, so the two checks below
        // fail if the case changed them without saving.
        game->store().Load(); // what the file holds
        EXPECT_EQ(data().isRedTrain, t.redAfter);
        EXPECT_EQ(data().isGreenTrain, t.greenAfter);
    }
}

TEST_F(ZoomGame, BoardingTheGreenTrainSealsItOnlyTheFirstTime) {
    // The train is sealed only when neither flag is set. With either one on, the case is a plain
    // fade with its step sound.
    struct Seal {
        bool sealed, comp;
        bool seals;
    } cases[] = {{false, false, true}, {true, false, false}, {false, true, false}, {true, true, false}};
    for (const Seal& s : cases) {
        SCOPED_TRACE(std::string("isGreenSealed ") + (s.sealed ? "true" : "false") + ", isGreenSealed_Comp " +
                     (s.comp ? "true" : "false"));
        boot();
        go(kBoardGreenTrain.from);
        data().isGreenSealed = s.sealed;
        data().isGreenSealed_Comp = s.comp;
        pm().PanelMove_expand_2(95);
        EXPECT_EQ(sounds(), std::vector<std::string>{"SE_000"});
        EXPECT_TRUE(game->engine().sequencer().isRunning("DarkMove1"));
        EXPECT_EQ(asked("TrainF_Sealed"), s.seals);
        EXPECT_EQ(data().isGreenSealed, s.sealed || s.seals);
        EXPECT_EQ(data().isGreenSealed_Comp, s.comp);
        // The rows set their flags in memory without saving. In the row already sealed the file
        // must therefore still say false, which shows that the case writes nothing unless it
        // seals.
        game->store().Load(); // only the seal itself is saved
        EXPECT_EQ(data().isGreenSealed, s.seals);
    }
}

TEST_F(ZoomGame, TheLightsAndTheWiFiSignStartTheirAnimations) {
    go({-1700, -3400});
    pm().PanelMove_expand_2(8);
    EXPECT_EQ(view(), kTrainLights.view);
    EXPECT_TRUE(pm().isTrainLight_Cor2);

    for (bool solved : {false, true}) {
        SCOPED_TRACE(solved ? "M15 solved" : "M15 unsolved");
        go({-16000, -18700});
        // Both are set back before each round, because the case only switches on the one it needs:
        // the moving sign once mystery 15 is solved, the dark one before that.
        pm().isTrainWiFi_Cor2 = false;
        pm().R1_140_5_wifiOFF->setActive(false);
        data().isClear_m[15] = solved;
        pm().PanelMove_expand_2(121);
        EXPECT_EQ(view(), kWiFiSign.view);
        EXPECT_EQ(arrows(), "--B");
        EXPECT_EQ(pm().isTrainWiFi_Cor2, solved);
        EXPECT_EQ(pm().R1_140_5_wifiOFF->activeSelf(), !solved);
    }
}

TEST_F(ZoomGame, OverlayCasesHideTheChromeAndStartTheirMessage) {
    struct Overlay {
        int expandNum;
        const char* sequence;
    } overlays[] = {{10, "SliderNum_1"}, {56, "SliderNum_2"}, {96, "SliderNum_4"}, {119, "SliderNum_6"}};
    for (const Overlay& o : overlays) {
        SCOPED_TRACE(caseName(o.expandNum));
        go({-1700, -1700});
        // The chrome is shown first, so that the count of 0 below proves that the case hid it.
        pm().AllUI_true();
        pm().PanelMove_expand_2(o.expandNum);
        EXPECT_EQ(chromeShown(), 0);
        EXPECT_EQ(arrows(), "---");
        EXPECT_TRUE(asked(o.sequence));
        EXPECT_TRUE(sounds().empty());
    }
    go({-3000, -22100});
    pm().PanelMove_expand_2(174);
    EXPECT_EQ(chromeShown(), 0);
    EXPECT_TRUE(asked("GameClear"));
}

TEST_F(ZoomGame, TheMenuPagesReplaceEachOtherAndTheMenuCloses) {
    struct Step {
        int expandNum;
        bool menu, page0;
        int panel; // the sub-page that should be in now, or -1
    } steps[] = {
        {155, true, true, -1}, {162, true, false, 13},  {163, true, true, -1}, {166, true, false, 14},
        {167, true, true, -1}, {170, true, false, 104}, {171, true, true, -1}, {159, true, false, 106},
        {161, true, true, -1}, {156, false, true, -1},
    };
    go({-1700, -1700});
    pm().AllUI_true();
    // The steps are one walk through the menu, and each starts from the state the last one left.
    // Case 162 hides the first page and slides panel 13 in, and 163 turns that round, so the order
    // of the rows matters.
    for (const Step& s : steps) {
        SCOPED_TRACE(caseName(s.expandNum));
        pm().PanelMove_expand_2(s.expandNum);
        EXPECT_EQ(sounds(), std::vector<std::string>{"SE_033"});
        EXPECT_EQ(pm().BlackPanel_menu->activeSelf(), s.menu);
        EXPECT_EQ(pm().Slider[0]->activeSelf(), s.page0);
        // All four sub-pages are looked at after every step. With -1 none matches and all must be
        // parked, which catches a page left lying under the next.
        for (int page : {13, 14, 104, 106})
            EXPECT_EQ(where(pm().Slider[size_t(page)]), page == s.panel ? "in" : "out") << "Slider" << page;
    }
    EXPECT_EQ(view(), (View{-1700, -1700}));
}

TEST_F(ZoomGame, HintsAndTheAnswerCloseTheMenuOnTheWayToTheirPanel) {
    for (int n : {164, 165, 168}) {
        SCOPED_TRACE(caseName(n));
        pm().PanelMove_expand_2(155);
        // The answer is reached through its own page with 166, the two hints through theirs with
        // 162. Both sub-pages must be parked afterwards, whichever was open.
        pm().PanelMove_expand_2(n == 168 ? 166 : 162);
        sounds();
        pm().PanelMove_expand_2(n);
        EXPECT_EQ(sounds(), std::vector<std::string>{"SE_033"});
        EXPECT_FALSE(pm().BlackPanel_menu->activeSelf());
        EXPECT_EQ(where(pm().Slider[13]), "out");
        EXPECT_EQ(where(pm().Slider[14]), "out");
    }
}

TEST_F(ZoomGame, BackToTheGameClosesEveryHintPanelButLeavesTheMenuPagesWhereTheyAre) {
    go({-1700, -3400}); // remembered
    pm().AllUI_false();
    pm().SetView(-4300, -3400); // a hint shows its own view, never remembered
    // Everything is slid in, menu pages and other panels included, so that the loop below can tell
    // the panels the case closes from those it must not touch.
    pm().SkelBlackPanel_zero->setActive(true);
    for (int i = 1; i < 119; ++i)
        if (pm().Slider[size_t(i)]) pm().SlideIn(pm().Slider[size_t(i)]);
    game->items().isShowInterstitial = true;
    pm().isShowReward = true;

    pm().PanelMove_expand_2(169);
    EXPECT_EQ(sounds(), std::vector<std::string>{"SE_033"});
    EXPECT_EQ(view(), (View{-1700, -3400}));
    EXPECT_EQ(arrows(), "L--");
    EXPECT_EQ(chromeShown(), 13);
    EXPECT_FALSE(pm().SkelBlackPanel_zero->activeSelf());
    for (int i = 1; i < 119; ++i) {
        SceneObject* panel = pm().Slider[size_t(i)];
        if (!panel) continue;
        // Only panels from the first hint panel on close, and of those not the menu's pages. The
        // rest must still be in where the loop above put them.
        const bool closes = i >= kFirstHintPanel && !isMenuPage(i);
        EXPECT_EQ(where(panel), closes ? "out" : "in") << "Slider" << i;
    }
    // The interstitial's reload comes first; the rewarded advert's waits for the next close.
    EXPECT_FALSE(game->items().isShowInterstitial);
    EXPECT_TRUE(pm().isShowReward);
    // A second close with nothing else changed, to show that each close deals with one advert and
    // that the rewarded one isn't forgotten.
    pm().PanelMove_expand_2(169);
    EXPECT_FALSE(pm().isShowReward);
}

TEST_F(ZoomGame, ReturningToTheTitleClearsTheScreenWithoutRememberingTheTitle) {
    go({-1700, -3400});
    pm().AllUI_true();
    // The menu, the memo pad and the question about the title are opened by their cases and the
    // three black panels by hand, so that as much as possible lies on the screen for 160 to clear.
    pm().PanelMove_expand_2(155);
    pm().PanelMove_expand_2(157);
    pm().PanelMove_expand_2(159);
    pm().BlackPanel_shortCut->setActive(true);
    pm().BlackPanel_zero->setActive(true);
    pm().SkelBlackPanel_zero->setActive(true);
    sounds();
    pm().PanelMove_expand_2(160);
    EXPECT_EQ(sounds(), std::vector<std::string>{"SE_033"});
    EXPECT_EQ(view(), kTitleView);
    EXPECT_EQ(pm().worldRoot->localPosition(), (Vec3{0, 0, 0}));
    // The saved data must still name the view before the title, which is where the remembered view
    // has to stay.
    EXPECT_EQ(data().before_cameraXpos, -1700);
    EXPECT_EQ(data().before_cameraYpos, -3400);
    EXPECT_EQ(where(pm().Slider[106]), "out");
    EXPECT_EQ(chromeShown(), 0);
    EXPECT_EQ(arrows(), "---");
    for (SceneObject* o : {pm().BlackPanel_menu, pm().Paint_RawImage, pm().BlackPanel_shortCut,
                           pm().BlackPanel_zero, pm().SkelBlackPanel_zero})
        EXPECT_FALSE(o->activeSelf()) << o->name();
}

TEST_F(ZoomGame, TheMemoPadAndTheAlbumOpenAndClose) {
    pm().PanelMove_expand_2(157);
    EXPECT_TRUE(pm().Paint_RawImage->activeSelf());
    EXPECT_TRUE(game->memo().isMemoAction);
    // Closing the memo pad also deals with an interstitial that was shown, as going back from a
    // hint does.
    game->items().isShowInterstitial = true;
    pm().PanelMove_expand_2(158);
    EXPECT_FALSE(pm().Paint_RawImage->activeSelf());
    EXPECT_FALSE(game->memo().isMemoAction);
    EXPECT_FALSE(game->items().isShowInterstitial);

    pm().PanelMove_expand_2(5);
    EXPECT_TRUE(pm().BlackPanel_ScShotCut->activeSelf());
    pm().PanelMove_expand_2(6);
    EXPECT_FALSE(pm().BlackPanel_ScShotCut->activeSelf());
    // The sounds were not drained on the way, so the four clicks of opening and closing both come
    // out together, in order.
    EXPECT_EQ(sounds(), (std::vector<std::string>{"SE_033", "SE_033", "SE_033", "SE_033"}));
}

// Unless a case says so it plays nothing: the table of every case's sound, from a quiet start. The
// cases that hand over to the album and the monitor boards leave the sound to them.
TEST_F(ZoomGame, EachCasePlaysItsOwnSoundOrNone) {
    const std::set<int> handedOver = {7, 50, 51, 52, 53};
    std::set<int> step = {16, 33, 38, 42, 58, 59, 82, 95, 127, 129};
    std::set<int> click = {5, 6, 91, 92, 93};
    // Cases 138 to 171 all click except 149 and 150. A case in neither set, such as 172 or 174,
    // must be silent.
    for (int n = 138; n <= 171; ++n)
        if (n != 149 && n != 150) click.insert(n);
    for (int n = 0; n < kCases; ++n) {
        if (handedOver.count(n)) continue;
        // Set anew for every case, since all of them run in one game and an earlier one may have
        // changed the flags. Both seals on keep 95 to its fade, and item 020 unused lets 91 open
        // the switch with its click.
        data().isGreenSealed = data().isGreenSealed_Comp = true;
        data().AfterUseImage[20] = false;
        // In a sealed train the map plays the locked sound instead of the click expected here.
        if (n == 147) data().isGreenSealed = false;
        sounds();
        pm().PanelMove_expand_2(n);
        std::vector<std::string> expected;
        if (step.count(n)) expected = {"SE_000"};
        if (click.count(n)) expected = {"SE_033"};
        EXPECT_EQ(sounds(), expected) << caseName(n);
    }
}

} // namespace
} // namespace terminus
