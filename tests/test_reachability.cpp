#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <deque>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "game/content_check.hpp"
#include "game/game.hpp"
#include "navigation/panel_manager.hpp"
#include "navigation/zoom_tables.hpp"
#include "puzzles/pass_manager.hpp"

// Can a player walk to every puzzle? The walk uses only what a player has: the left, right and back arrows
// where the arrow sets show them, the zoom buttons on the view pictures, and the shortcut map.
namespace terminus {
namespace {

using namespace content_check;

int leadingNumber(std::string_view s) {
    int n = 0;
    size_t i = 0;
    for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i) n = n * 10 + (s[i] - '0');
    return i == 0 ? -1 : n;
}

// PassManager's objects are named after their mystery ("m7_Pass0_Obj"), or after their picture family.
int mysteryOfObject(std::string_view name) {
    constexpr std::pair<std::string_view, int> kFamilies[] = {
        {"fig", 2},   {"yusen", 4},   {"gomi", 6}, {"denkou", 8}, {"foot", 9},
        {"sara", 12}, {"animal", 13}, {"ice", 15}, {"yane", 17},
    };
    if (name.starts_with("m")) {
        const int n = leadingNumber(name.substr(1));
        if (n >= 0) return n;
    }
    for (const auto& [family, mystery] : kFamilies)
        if (name.starts_with(family) && leadingNumber(name.substr(family.size())) >= 0) return mystery;
    return -1;
}

// "PassManager.UpMystery12_Pass3" and "PassManager.M0_ClearJudge" belong to their mystery; -1 otherwise.
int mysteryOfOperation(std::string_view op) {
    constexpr std::string_view kController = "PassManager.";
    if (!op.starts_with(kController)) return -1;
    op.remove_prefix(kController.size());
    if (size_t at = op.find("Mystery"); at != std::string_view::npos)
        return leadingNumber(op.substr(at + std::string_view("Mystery").size()));
    return op.starts_with("M") ? leadingNumber(op.substr(1)) : -1;
}

// One mystery's input as the scene holds it: PassManager's objects and the buttons bound to its
// operations, each with the view it is drawn in.
struct Input {
    std::vector<const SceneObject*> objects; // in a view: pictures, labels and buttons
    std::vector<const SceneObject*> buttons; // bound to the mystery's operations
    std::vector<std::string> unplaced;       // PassManager's objects outside every view
    ViewSet views;
};

struct Reachability : ::testing::Test {
    std::filesystem::path dir;
    PosixFileSystem files;
    RecordingLog log;
    Random random;
    Services services;
    std::unique_ptr<Game> game;

    Reachability() {
        dir = std::filesystem::temp_directory_path() /
              ("terminus-reach-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        services.files = &files;
        services.log = &log;
        services.random = &random;
        services.dataDirectory = dir.string();
        game = std::make_unique<Game>(services);
        for (const auto& e : game->errors()) ADD_FAILURE() << e;
        game->start();
    }
    ~Reachability() override {
        game.reset();
        std::filesystem::remove_all(dir);
    }
    PanelManager& pm() { return game->panels(); }
    Scene& scene() { return game->engine().scene(); }

    std::vector<Input> inputs() {
        std::vector<Input> in(kMysteries);
        for (const auto& r : game->wiring().records()) {
            if (r.controller != "PassManager" || !r.object) continue;
            const int m = mysteryOfObject(r.object->name());
            if (m < 0 || m >= kMysteries) {
                ADD_FAILURE() << "PassManager." << r.field << " (" << r.object->name()
                              << ") belongs to no mystery that this walk knows";
                continue;
            }
            if (auto v = viewOf(r.object)) {
                in[size_t(m)].objects.push_back(r.object);
                in[size_t(m)].views.insert(*v);
            } else {
                in[size_t(m)].unplaced.push_back(r.object->name());
            }
        }
        for (const SceneObject* o : scene().objects()) {
            if (!o->binding()) continue;
            const int m = mysteryOfOperation(o->binding()->operation);
            if (m < 0 || m >= kMysteries) continue;
            in[size_t(m)].buttons.push_back(o);
            if (auto v = viewOf(o)) in[size_t(m)].views.insert(*v);
        }
        return in;
    }
};

TEST_F(Reachability, TheWalkFollowsOnlyViewsOfTheWorld) {
    Walk walk(scene());
    for (const auto& p : walk.problems) ADD_FAILURE() << p;
    EXPECT_TRUE(walk.canStandIn(zoom_tables::kFirstView));
    EXPECT_GT(walk.reached.size(), 1u);
}

TEST_F(Reachability, EveryMysteryIsPlayedInOneViewAPlayerCanWalkTo) {
    Walk walk(scene());
    const std::vector<Input> in = inputs();
    for (int m = 0; m < kMysteries; ++m) {
        const Input& input = in[size_t(m)];
        const std::string who = "M" + std::to_string(m);
        ASSERT_FALSE(input.buttons.empty()) << who << " has no button bound to its operations";
        ASSERT_FALSE(input.objects.empty()) << who << " has none of PassManager's objects in a view";
        for (const SceneObject* b : input.buttons)
            EXPECT_TRUE(viewOf(b)) << who << "'s button " << b->name() << " is in no view";
        // The shields cover the whole screen while a press is shown; only they may stand outside a view.
        for (const std::string& name : input.unplaced)
            EXPECT_TRUE(name.ends_with("_BlackPanel")) << who << "'s " << name << " is in no view";

        std::string where;
        for (View v : input.views) where += " " + str(v);
        ASSERT_EQ(input.views.size(), 1u) << who << "'s input is split over the views" << where;
        const View view = *input.views.begin();
        EXPECT_TRUE(walk.canStandIn(view))
            << who << "'s input is in " << str(view) << " \"" << walk.label(view)
            << "\", which no arrow, zoom button or shortcut leads to";
        // A continued game goes back to the remembered view, and must not open inside a puzzle.
        EXPECT_TRUE(notRemembered(view)) << who << "'s input view " << str(view) << " would be remembered";
    }
}

TEST_F(Reachability, EveryInputButtonTakesATapAtItsCentreWhereItStands) {
    const ScreenMapping& screen = game->engine().screen();
    const float unit = screen.pixelsPerCanvasUnit();
    struct Rect {
        float left, top, right, bottom; // screen pixels, y down
    };
    auto rectOf = [&](Vec2 centre, Vec2 size) {
        return Rect{centre.x - size.x / 2, centre.y - size.y / 2, centre.x + size.x / 2,
                    centre.y + size.y / 2};
    };
    auto rectOfObject = [&](const SceneObject& o) {
        return rectOf(Scene::screenCentre(o, screen), Scene::screenSize(o, screen));
    };
    auto overlap = [](Rect a, Rect b) {
        return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    };
    // The zoom buttons share one row across the picture: centre y -300, 170 high.
    const Rect zoomRow = rectOf(screen.canvasToScreen({0, -300}), Vec2{kCanvasWidth * unit, 170 * unit});
    const std::pair<const char*, const SceneObject*> arrows[] = {
        {"left arrow", pm().left_arrow}, {"right arrow", pm().right_arrow}, {"back arrow", pm().back_arrow}};

    const std::vector<Input> in = inputs();
    pm().AllUI_true();
    for (int m = 0; m < kMysteries; ++m) {
        for (const SceneObject* b : in[size_t(m)].buttons) {
            const std::string who = "M" + std::to_string(m) + "'s " + b->name();
            auto view = viewOf(b);
            ASSERT_TRUE(view) << who << " is in no view";
            pm().SetView(view->x, view->y);
            pm().SetArrows();
            const Vec2 size = Scene::screenSize(*b, screen);
            EXPECT_GE(size.x, 120 * unit) << who << " is too narrow for a finger";
            EXPECT_GE(size.y, 120 * unit) << who << " is too low for a finger";
            EXPECT_TRUE(b->activeInHierarchy()) << who << " is hidden in " << str(*view);
            const SceneObject* hit = scene().hitTest(Scene::screenCentre(*b, screen), screen);
            EXPECT_TRUE(hit == b) << who << " in " << str(*view) << ": a tap at its centre hits "
                                  << (hit ? hit->name() : std::string("nothing"));
            for (const auto& [name, arrow] : arrows)
                EXPECT_FALSE(overlap(rectOfObject(*b), rectOfObject(*arrow)))
                    << who << " covers the " << name;
            EXPECT_FALSE(overlap(rectOfObject(*b), zoomRow)) << who << " covers the zoom buttons' row";
            // Nor may it lie over any other spot of its view, whatever state shows that spot.
            for (const SceneObject* o : scene().objects()) {
                if (o == b || !o->hasCollider() || viewOf(o) != view) continue;
                EXPECT_FALSE(overlap(rectOfObject(*b), rectOfObject(*o)))
                    << who << " overlaps " << o->name() << " (" << o->origin() << ")";
            }
        }
    }
}

// Not a check: the views no move of a player leads to (clear pictures, answer pictures, scene-event
// pictures that sequences show), and the walk to each mystery's input, for whoever lays out the world.
TEST_F(Reachability, ReportsTheViewsNoWalkLeadsTo) {
    Walk walk(scene());
    std::ostringstream report;
    int unreachable = 0;
    report << "Views no arrow, zoom button or shortcut leads to:\n";
    for (const auto& [view, picture] : walk.pictures) {
        if (walk.canStandIn(view)) continue;
        ++unreachable;
        report << "  " << str(view) << (walk.passedThrough.contains(view) ? " [passed through]" : "") << "  "
               << walk.label(view) << "\n";
    }
    report << "Walks to the mysteries' inputs:\n";
    const std::vector<Input> in = inputs();
    for (int m = 0; m < kMysteries; ++m)
        for (View v : in[size_t(m)].views) report << "  M" << m << ": " << walk.route(v) << "\n";
    std::cout << report.str();
    RecordProperty("unreachable_views", unreachable);
    RecordProperty("reached_views", int(walk.reached.size()));
}

} // namespace
} // namespace terminus
