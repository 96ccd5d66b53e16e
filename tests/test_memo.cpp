#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "automation/script.hpp"
#include "game/game.hpp"
#include "memo/memo_manager.hpp"
#include "navigation/panel_manager.hpp"

namespace terminus {
namespace {

using Pixels = std::set<std::pair<int, int>>;

Pixels ink(const Texture& t) {
    Pixels out;
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x)
            if (t.pixel(x, y) == MemoManager::kInkBlack) out.insert({x, y});
    return out;
}

// Every pixel from (x0, y0) to (x1, y1), both included.
Pixels block(int x0, int x1, int y0, int y1) {
    Pixels out;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) out.insert({x, y});
    return out;
}

Pixels join(Pixels a, const Pixels& b) {
    a.insert(b.begin(), b.end());
    return a;
}

// A memo pad on a scene of its own: a 100x100 surface in the middle of the canvas, so that on the
// reference screen one sheet pixel is one screen pixel and sheet (0, 0) is screen (490, 1010).
struct Sheet : ::testing::Test {
    RecordingLog log;
    Services services;
    std::unique_ptr<Engine> engine;
    SceneObject* canvas = nullptr;
    SceneObject* surface = nullptr;
    std::unique_ptr<MemoManager> memo;

    Sheet() { build({}, {100, 100}, {0, 0, 0}); }

    void build(ScreenSize screen, Vec2 size, Vec3 at) {
        memo.reset();
        services.log = &log;
        services.screen = screen;
        engine = std::make_unique<Engine>(services);
        std::string error;
        ObjectDef c;
        c.name = "Canvas";
        c.scale = kWorldPerCanvasUnit;
        canvas = engine->scene().add(c, error);
        ObjectDef s;
        s.name = "Memo_surface";
        s.parent = "Canvas";
        s.size = size;
        s.local = at;
        s.collider = true;
        surface = engine->scene().add(s, error);
        ASSERT_TRUE(canvas && surface) << error;
        memo = std::make_unique<MemoManager>(*engine);
        memo->m_image = surface;
        memo->Start();
    }

    // The screen point of sheet position (x, y) on the reference screen.
    static Vec2 screenOf(float x, float y) { return {490 + x, 1010 - y}; }
    static Engine::PointerEvent event(Engine::Pointer kind, float x, float y, double pressTime) {
        return {kind, screenOf(x, y), pressTime};
    }
    void drag(float x, float y, double pressTime) {
        memo->OnDrag(event(Engine::Pointer::Drag, x, y, pressTime));
    }
    const Texture& sheet() { return *memo->m_texture; }
};

TEST_F(Sheet, StartMakesOneWhiteSheetOfTheSurfaceSize) {
    EXPECT_EQ(sheet().width(), 100);
    EXPECT_EQ(sheet().height(), 100);
    EXPECT_TRUE(ink(sheet()).empty());
    for (std::uint32_t p : sheet().pixels()) ASSERT_EQ(p, MemoManager::kSheetWhite);
    EXPECT_EQ(sheet().uploads(), 1u);
}

TEST_F(Sheet, ATapStampsTheBrushAroundItsPointClippedToTheSheet) {
    struct Case {
        float x, y;
        Pixels painted;
    } cases[] = {
        {50, 50, block(48, 51, 48, 51)}, // the centre: 2 below to 1 above in both directions
        {0, 0, block(0, 1, 0, 1)},       // the bottom-left corner keeps only its quarter
        {100, 100, block(98, 99, 98, 99)},
        {0, 70, block(0, 1, 68, 71)},
    };
    for (const auto& c : cases) {
        build({}, {100, 100}, {0, 0, 0});
        memo->m_prePos = {7, 7};
        memo->OnTap(event(Engine::Pointer::Press, c.x, c.y, 3));
        EXPECT_EQ(ink(sheet()), c.painted) << c.x << "," << c.y;
        EXPECT_EQ(sheet().uploads(), 2u) << "one upload for the tap";
        EXPECT_EQ(memo->m_TouchPos, (Vec2{c.x, c.y}));
        // The press begins a stroke there: its first move joins this point, whatever was drawn before.
        EXPECT_EQ(memo->m_prePos, (Vec2{c.x, c.y}));
        EXPECT_EQ(memo->m_clickTime, 0);
        EXPECT_EQ(memo->m_preClickTime, 3);
    }
}

TEST_F(Sheet, TouchPositionsComeFromTheRectangleAndItsPivotWhateverTheScreen) {
    struct Case {
        ScreenSize screen;
        Vec2 size;
        Vec3 at;
        Vec2 point; // screen pixels
        Vec2 expected;
    } cases[] = {
        {{1080, 1920}, {100, 100}, {0, 0, 0}, {540, 960}, {50, 50}},
        {{1080, 1920}, {100, 100}, {0, 0, 0}, {490, 1010}, {0, 0}},
        // Half the reference screen: the canvas shows at half size, the sheet keeps its pixels.
        {{540, 960}, {100, 100}, {0, 0, 0}, {295, 455}, {100, 100}},
        {{1080, 1920}, {200, 100}, {100, -50, 0}, {540, 1060}, {0, 0}},
        {{1080, 1920}, {200, 100}, {100, -50, 0}, {690, 1010}, {150, 50}},
        // A screen wider than the canvas: the canvas is centred between bands.
        {{1440, 1920}, {100, 100}, {0, 0, 0}, {720, 960}, {50, 50}},
    };
    for (const auto& c : cases) {
        build(c.screen, c.size, c.at);
        Vec2 p = memo->GetTouchPosition({Engine::Pointer::Press, c.point, 0});
        EXPECT_FLOAT_EQ(p.x, c.expected.x) << c.point.x << "," << c.point.y;
        EXPECT_FLOAT_EQ(p.y, c.expected.y) << c.point.x << "," << c.point.y;
    }
}

TEST_F(Sheet, TwoDragEventsOfOneGestureFillTheSegmentBackToThePreviousPoint) {
    drag(20, 50, 1.0);
    EXPECT_TRUE(ink(sheet()).empty()) << "the first drag of a gesture joins nothing";
    drag(30, 50, 1.0);
    // Ten stamps at x = 30, 29, ..., 21: the old point was the previous event's.
    EXPECT_EQ(ink(sheet()), block(19, 31, 48, 51));
    EXPECT_EQ(sheet().uploads(), 3u) << "one upload per event";
    EXPECT_EQ(memo->m_prePos, (Vec2{30, 50}));
    EXPECT_EQ(memo->m_preClickTime, 1.0f);
}

TEST_F(Sheet, ANewGestureIsNeverJoinedToTheOldStroke) {
    drag(20, 50, 1.0);
    drag(30, 50, 1.0);
    Pixels first = ink(sheet());
    // The finger is lifted and put down elsewhere.
    drag(70, 70, 2.0);
    EXPECT_EQ(ink(sheet()), first);
    drag(75, 70, 2.0);
    EXPECT_EQ(ink(sheet()), join(first, block(69, 76, 68, 71)));
}

TEST_F(Sheet, PressTimesMoreThanAHundredthApartMakeANewGesture) {
    struct Case {
        double secondPress;
        bool joined;
    } cases[] = {{1.0, true}, {1.005, true}, {1.02, false}, {0.5, true}};
    for (const auto& c : cases) {
        build({}, {100, 100}, {0, 0, 0});
        drag(20, 50, 1.0);
        drag(30, 50, c.secondPress);
        EXPECT_EQ(!ink(sheet()).empty(), c.joined) << c.secondPress;
    }
}

TEST_F(Sheet, AMoveShorterThanAPixelKeepsThePreviousPointUntilMovesAddUpToAPixel) {
    drag(40, 40, 1.0);
    drag(40.5f, 40, 1.0);
    EXPECT_TRUE(ink(sheet()).empty());
    EXPECT_EQ(memo->m_prePos, (Vec2{40, 40}));
    drag(43.5f, 40, 1.0);
    // 3.5 pixels from 40: stamps at 43.5, 42.5 and 41.5, each column 41.5 - 2 + c truncating to 39 ... 42.
    EXPECT_EQ(ink(sheet()), block(39, 44, 38, 41));
    EXPECT_EQ(memo->m_prePos, (Vec2{43.5f, 40}));
}

TEST_F(Sheet, ASlowFingerDrawsALineFromThePress) {
    // Ten half-pixel moves after the press: every whole pixel reached is stamped, none is lost.
    memo->OnTap(event(Engine::Pointer::Press, 40, 40, 1.0));
    for (int i = 1; i <= 10; ++i) drag(40 + 0.5f * float(i), 40, 1.0);
    EXPECT_EQ(ink(sheet()), block(38, 46, 38, 41));
}

TEST_F(Sheet, TheFirstMoveJoinsThePressOfItsOwnGestureOnly) {
    memo->OnTap(event(Engine::Pointer::Press, 20, 50, 1.0));
    drag(30, 50, 1.0);
    // The press dot at 20 and stamps at 30 ... 21: one line without a gap.
    EXPECT_EQ(ink(sheet()), block(18, 31, 48, 51));
    Pixels first = ink(sheet());
    // A second gesture elsewhere starts at its own press, not at the end of the first stroke.
    memo->OnTap(event(Engine::Pointer::Press, 70, 70, 2.0));
    drag(75, 70, 2.0);
    EXPECT_EQ(ink(sheet()), join(first, block(68, 76, 68, 71)));
}

TEST_F(Sheet, AStrokeFromFarOffTheSheetPaintsOnlyItsPartOnTheSheet) {
    drag(-1.0e6f, 50, 1.0);
    drag(50, 50, 1.0);
    EXPECT_EQ(ink(sheet()), block(0, 51, 48, 51));
    drag(50, 5.0e6f, 1.0);
    EXPECT_EQ(ink(sheet()), join(block(0, 51, 48, 51), block(48, 51, 52, 99)));
}

TEST_F(Sheet, TheSurfaceFollowsOnlyGesturesThatBeginOnIt) {
    auto raise = [&](Engine::Pointer kind, Vec2 at, double pressTime) {
        engine->raisePointer({kind, at, pressTime});
    };
    // Pressed beside the sheet: nothing of this gesture paints, not even where it crosses the sheet.
    raise(Engine::Pointer::Press, {300, 960}, 1);
    raise(Engine::Pointer::Drag, screenOf(10, 50), 1);
    raise(Engine::Pointer::Drag, screenOf(90, 50), 1);
    raise(Engine::Pointer::Release, screenOf(90, 50), 1);
    EXPECT_TRUE(ink(sheet()).empty());
    EXPECT_EQ(sheet().uploads(), 1u);

    // Pressed on the sheet: the press paints its point, the moves join, and leaving the sheet clips.
    raise(Engine::Pointer::Press, screenOf(10, 10), 2);
    EXPECT_EQ(ink(sheet()), block(8, 11, 8, 11));
    raise(Engine::Pointer::Drag, screenOf(10, 10), 2);
    raise(Engine::Pointer::Drag, screenOf(-10, 10), 2);
    raise(Engine::Pointer::Release, screenOf(-10, 10), 2);
    EXPECT_EQ(ink(sheet()), block(0, 11, 8, 11));
    EXPECT_EQ(sheet().uploads(), 4u);

    // A drag after the release belongs to no gesture of the surface.
    raise(Engine::Pointer::Drag, screenOf(50, 50), 2);
    EXPECT_EQ(ink(sheet()), block(0, 11, 8, 11));

    // A hidden surface takes no press.
    surface->setActive(false);
    raise(Engine::Pointer::Press, screenOf(50, 50), 3);
    surface->setActive(true);
    raise(Engine::Pointer::Drag, screenOf(60, 50), 3);
    EXPECT_EQ(ink(sheet()), block(0, 11, 8, 11));
}

TEST_F(Sheet, WipingAsksForTheInterstitialChanceOnlyWhileThePadIsOpen) {
    std::vector<int> asked;
    engine->operations().addInt("ItemController.Percent_Interstitial", [&](int n) { asked.push_back(n); });
    memo->isMemoAction = false;
    memo->ClearTexture();
    EXPECT_TRUE(asked.empty());
    memo->isMemoAction = true;
    memo->ClearTexture();
    memo->ClearTexture();
    EXPECT_EQ(asked, (std::vector<int>{10, 10}));
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(Sheet, WipingMakesANewWhiteSheetOfTheCurrentRectangle) {
    memo->OnTap(event(Engine::Pointer::Press, 50, 50, 1));
    surface->setSize({80.9f, 60});
    memo->ClearTexture();
    EXPECT_EQ(sheet().width(), 80);
    EXPECT_EQ(sheet().height(), 60);
    EXPECT_TRUE(ink(sheet()).empty());
    EXPECT_EQ(sheet().uploads(), 1u);
}

// --- On the shipped content, through the game ------------------------------------------------------

struct MemoGame : ::testing::Test {
    std::filesystem::path dir;
    PosixFileSystem files;
    RecordingLog log;
    Random random;
    Services services;
    std::unique_ptr<Game> game;

    MemoGame() {
        dir =
            std::filesystem::temp_directory_path() /
            ("terminus-memo-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        services.files = &files;
        services.log = &log;
        services.random = &random;
        services.dataDirectory = dir.string();
        game = std::make_unique<Game>(services);
        for (const auto& e : game->errors()) ADD_FAILURE() << e;
        game->start();
    }
    ~MemoGame() override {
        game.reset();
        std::filesystem::remove_all(dir);
    }
    MemoManager& memo() { return game->memo(); }
    Vec2 centreOf(const SceneObject* o) { return Scene::screenCentre(*o, game->engine().screen()); }
};

TEST_F(MemoGame, TheSheetIsTheSurfaceInsideThePadAndTakesTheFingerOnlyWhileThePadIsOpen) {
    SceneObject* surface = memo().m_image;
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->parent(), game->panels().Paint_RawImage);
    EXPECT_EQ(memo().m_texture->width(), int(surface->size().x));
    EXPECT_EQ(memo().m_texture->height(), int(surface->size().y));
    EXPECT_TRUE(ink(*memo().m_texture).empty());

    Vec2 c = centreOf(surface);
    game->frame(1.0f / 60);
    game->press(c);
    game->release(c);
    EXPECT_TRUE(ink(*memo().m_texture).empty()) << "the pad is closed";

    game->panels().PanelMove_expand_2(157);
    game->frame(1.0f / 60);
    game->press(c);
    game->release(c);
    EXPECT_EQ(ink(*memo().m_texture).size(), 16u);
}

TEST_F(MemoGame, TheWipeButtonClearsTheSheetAndThePadSetsTheAdvertFlagWhileOpen) {
    game->panels().PanelMove_expand_2(157);
    EXPECT_TRUE(memo().isMemoAction);
    game->frame(1.0f / 60);
    Vec2 c = centreOf(memo().m_image);
    game->press(c);
    game->release(c);
    ASSERT_FALSE(ink(*memo().m_texture).empty());
    SceneObject* wipe = game->resolve("Memo_clear_button");
    ASSERT_EQ(game->tap(centreOf(wipe)), wipe);
    EXPECT_TRUE(ink(*memo().m_texture).empty());
    EXPECT_EQ(memo().m_texture->uploads(), 1u);

    game->panels().PanelMove_expand_2(158);
    EXPECT_FALSE(memo().isMemoAction);
}

TEST(MemoScript, DragAndPrintMemoShowTheStrokeOnTheSheet) {
    // The surface is 960x1150 at canvas (0, 64): sheet (0, 0) is screen (60, 1471).
    std::ostringstream out, err;
    // With no banner the canvas fills the reference screen: a screen pixel is a canvas unit.
    int status = runScriptText("ads never\n"
                               "call PanelManager.PanelMove_expand_2 157\n"
                               "wait 1\n"
                               "drag 160 1371 260 1371 10\n"
                               "print memo\n"
                               "tap Memo_clear_button\n"
                               "print memo\n",
                               "memo.tscript", {}, out, err);
    ASSERT_EQ(status, kScriptOk) << err.str();
    std::istringstream lines(out.str());
    std::string drawn, wiped;
    std::getline(lines, drawn);
    std::getline(lines, wiped);
    auto j = nlohmann::json::parse(drawn);
    EXPECT_EQ(j["memo"]["width"], 960);
    EXPECT_EQ(j["memo"]["height"], 1150);
    // The press stamps (100, 100); the first move, to 110, joins it, and the nine after it carry the line
    // on to 200 without a gap.
    std::vector<std::pair<int, int>> expected;
    for (int y = 98; y <= 101; ++y)
        for (int x = 98; x <= 201; ++x) expected.push_back({x, y});
    auto black = j["memo"]["black"].get<std::vector<std::pair<int, int>>>();
    EXPECT_EQ(black, expected);
    EXPECT_EQ(wiped, R"({"memo":{"width":960,"height":1150,"black":[]}})");
}

} // namespace
} // namespace terminus
