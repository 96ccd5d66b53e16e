/*
 * Loads the game once for the whole suite and gathers the positions of the views in its scene into
 * a set, which the tests then read without changing. Each view named in the arrow tables is looked
 * up in that set by its exact coordinates. The other tests need only the tables themselves: one
 * looks for a view listed twice in a table, the other checks that the left and right steps undo
 * each other.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "game/game.hpp"
#include "navigation/arrow_tables.hpp"
#include "navigation/panel_manager.hpp"
#include "state/game_data_manager.hpp"

namespace terminus {
namespace {

using namespace arrow_tables;

// The arrows' tables held against the views that the content lays out.
class ArrowTables : public ::testing::Test {
protected:
    // Runs once before the first test. The file system, log and services are static so that they
    // live on after this function returns, as game_ does.
    static void SetUpTestSuite() {
        static PosixFileSystem files;
        static RecordingLog log;
        static Services services;
        services.files = &files;
        services.log = &log;
        services.dataDirectory = "/nonexistent";
        game_ = new Game(services);
        // A fatal failure returns from here, so the scene of a game that did not load is never
        // walked and views_ stays empty.
        ASSERT_TRUE(game_->ok());
        for (SceneObject* o : game_->engine().scene().objects())
            if (o->viewPicture()) views_.insert({o->viewPicture()->x, o->viewPicture()->y});
    }
    static void TearDownTestSuite() {
        delete game_;
        game_ = nullptr;
    }
    // Compares floats exactly, so a table entry has to give the very coordinates of the scene, not
    // merely close ones.
    static bool isView(View v) { return views_.count({v.x, v.y}) > 0; }
    static std::string name(View v) {
        return "(" + std::to_string(int(v.x)) + ", " + std::to_string(int(v.y)) + ")";
    }

    static inline Game* game_ = nullptr;
    static inline std::set<std::pair<float, float>> views_;
};

TEST_F(ArrowTables, EveryViewTheTablesNameIsAViewOfTheWorld) {
    // The sizes are pinned: adding or removing an entry fails here until the number is changed as
    // well.
    EXPECT_EQ(std::size(kNotRemembered), 54u);
    EXPECT_EQ(std::size(kSteps), 22u);
    EXPECT_EQ(std::size(kBack), 106u + 11u);
    for (View v : kNotRemembered) EXPECT_TRUE(isView(v)) << "not-remembered " << name(v);
    for (const ArrowSet& s : kArrowSets) EXPECT_TRUE(isView(s.view)) << "arrow set " << name(s.view);
    for (const Step& s : kSteps) {
        EXPECT_TRUE(isView(s.from)) << "step from " << name(s.from);
        EXPECT_TRUE(!s.hasLeft || isView(s.left)) << "left of " << name(s.from);
        EXPECT_TRUE(!s.hasRight || isView(s.right)) << "right of " << name(s.from);
    }
    for (const Back& b : kBack) {
        EXPECT_TRUE(isView(b.from)) << "back from " << name(b.from);
        EXPECT_TRUE(isView(b.to)) << "back to " << name(b.to);
        // The transit view is checked just for TransitFade; for other kinds its value is ignored.
        EXPECT_TRUE(b.kind != BackKind::TransitFade || isView(b.transit)) << "transit of " << name(b.from);
    }
}

TEST_F(ArrowTables, NoViewIsListedTwiceInOneTable) {
    // The key function picks the view that identifies an entry, so one loop serves tables of
    // different types. insert().second is false when the position was already seen.
    auto unique = [](auto begin, auto end, auto key, const char* table) {
        std::set<std::pair<float, float>> seen;
        for (auto it = begin; it != end; ++it) {
            View v = key(*it);
            EXPECT_TRUE(seen.insert({v.x, v.y}).second) << table << " lists " << name(v) << " twice";
        }
    };
    unique(
        std::begin(kNotRemembered), std::end(kNotRemembered), [](View v) { return v; }, "not-remembered");
    unique(
        std::begin(kArrowSets), std::end(kArrowSets), [](const ArrowSet& s) { return s.view; }, "arrow sets");
    unique(
        std::begin(kSteps), std::end(kSteps), [](const Step& s) { return s.from; }, "steps");
    unique(
        std::begin(kBack), std::end(kBack), [](const Back& b) { return b.from; }, "back");
}

// Turning left then right (or right then left) between the standing views of a place comes back.
TEST_F(ArrowTables, LeftAndRightStepsAreEachOthersWayBack) {
    // Returns the table's own entry, or null when the view has no steps.
    auto find = [](View v) -> const Step* {
        for (const Step& s : kSteps)
            if (s.from == v) return &s;
        return nullptr;
    };
    for (const Step& s : kSteps) {
        if (s.hasLeft) {
            const Step* there = find(s.left);
            // Has to be fatal, since the next line dereferences the pointer. If A has B on its
            // left, B must have a right step and it must lead to A.
            ASSERT_NE(there, nullptr) << "left of " << name(s.from) << " leads to a view without steps";
            EXPECT_TRUE(there->hasRight && there->right == s.from) << "right of " << name(s.left);
        }
        if (s.hasRight) {
            const Step* there = find(s.right);
            ASSERT_NE(there, nullptr) << "right of " << name(s.from) << " leads to a view without steps";
            EXPECT_TRUE(there->hasLeft && there->left == s.from) << "left of " << name(s.right);
        }
    }
}

} // namespace
} // namespace terminus
