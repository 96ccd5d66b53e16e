#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "automation/explorer.hpp"
#include "automation/script.hpp"
#include "game/content_check.hpp"
#include "game/game.hpp"
#include "navigation/lock_tables.hpp"
#include "navigation/panel_manager.hpp"
#include "navigation/scenery_tables.hpp"
#include "platform/files.hpp"
#include "platform/log.hpp"
#include "state/game_data_manager.hpp"
#include "support/game_fixture.hpp"

// The lock table against the content: the views behind each lock are exactly those that only its way
// through leads to, its way is there exactly when its flag opens it, and the walkthrough never stands
// behind a lock it has not opened.
namespace terminus {
namespace {

using namespace content_check;
using lock_tables::kLocks;
using lock_tables::Lock;

// A started game on the shipped content and a fresh data folder.
struct Locks : testing::GameFixture {
    Scene& scene() { return game->engine().scene(); }

    // A way through may be one button on each of several open pictures (the train door on each train).
    bool shown(const char* name) {
        for (const SceneObject* o : scene().findAll(name))
            if (o->activeInHierarchy()) return true;
        return false;
    }
    void rebuild() {
        pm().All_M_clearPanelMove();
        pm().All_PanelChange();
    }
};

TEST_F(Locks, TheViewsBehindEachLockAreThoseOnlyItsWayReaches) {
    const Walk all(scene(), {.without = {}, .shortcuts = false});
    for (const Lock& lock : kLocks) {
        const Walk held(scene(), {.without = {lock.wayThrough}, .shortcuts = false});
        ViewSet behind;
        for (const auto& [v, how] : all.reached)
            if (!held.reached.contains(v)) behind.insert(v);
        ViewSet listed(lock.behind.begin(), lock.behind.end());
        std::ostringstream want;
        for (View v : behind) want << "{" << v.x << ", " << v.y << "}, ";
        EXPECT_EQ(listed, behind) << lock.name << ": the walk finds behind it " << want.str();
        EXPECT_FALSE(behind.empty()) << lock.name << ": " << lock.wayThrough << " leads nowhere new";
    }
}

TEST_F(Locks, EachWayThroughIsThereExactlyWhenItsLockIsOpen) {
    for (const Lock& lock : kLocks) EXPECT_FALSE(shown(lock.wayThrough)) << lock.name << " in a new game";
    GameData& d = *game->store().data;
    for (size_t i = 0; i < std::size(kLocks); ++i) {
        restoration_tables::saveFlag(d, kLocks[i].open) = true;
        if (kLocks[i].with) restoration_tables::saveFlag(d, *kLocks[i].with) = true;
        rebuild();
        EXPECT_TRUE(shown(kLocks[i].wayThrough)) << kLocks[i].name << " opened";
        for (size_t later = i + 1; later < std::size(kLocks); ++later)
            EXPECT_FALSE(shown(kLocks[later].wayThrough))
                << kLocks[later].name << " still holds once " << kLocks[i].name << " is open";
    }
}

TEST_F(Locks, TheWalkthroughOpensEachLockBeforeItStandsBehindIt) {
    const std::string path = defaultWalkthroughPath(defaultAssetsDirectory());
    std::string text;
    ASSERT_TRUE(bool(files.readAll(path, text))) << path;
    std::vector<ScriptCommand> commands;
    std::string error;
    ASSERT_TRUE(parseScript(text, path, commands, error)) << error;
    ScriptOptions options;
    options.validate = true;
    std::ostringstream out, err;
    ScriptSession session(options, out, err);
    session.begin(path);
    std::set<std::string> reachedBehind;
    for (const ScriptCommand& c : commands) {
        session.execute(c);
        const GameData& d = *session.game().store().data;
        const PanelManager& p = session.game().panels();
        const View here{p.cameraXpos, p.cameraYpos};
        if (const Lock* lock = lock_tables::holdingLockBehind(d, here))
            ADD_FAILURE() << path << ":" << c.line << ": stands in " << str(here) << " behind " << lock->name
                          << ", which still holds";
        for (const Lock& lock : kLocks)
            for (View v : lock.behind)
                if (v == here) reachedBehind.insert(lock.name);
    }
    // Each lock's views are walked to in the end: a lock nobody goes through has the wrong views.
    for (const Lock& lock : kLocks) EXPECT_TRUE(reachedBehind.contains(lock.name)) << lock.name;
}

} // namespace
} // namespace terminus

namespace terminus {
namespace {

// Every closed thing's catcher belongs to a closed picture the words table has, lies within that picture
// and reaches its top (a redrawn picture that grew would leave part of the thing silent), and every entry
// of the table but the screwed cover and the tea box, whose use spots speak for them, has its catcher.
TEST_F(Locks, EveryClosedThingsCatcherHasItsWordsAndCoversItsPicture) {
    std::set<std::string, std::less<>> caught;
    for (const SceneObject* o : scene().objects()) {
        if (!o->binding() || o->binding()->operation != "PanelManager.Locked_Tap") continue;
        SCOPED_TRACE(o->name());
        const SceneObject* closed = o->parent();
        ASSERT_NE(closed, nullptr);
        EXPECT_EQ(o->name(), "Locked_" + closed->name());
        EXPECT_NE(lock_tables::lockedWords(closed->name()), nullptr) << "no words for " << closed->name();
        EXPECT_EQ(o->size().x, closed->size().x);
        EXPECT_LE(o->size().y, closed->size().y);
        EXPECT_FLOAT_EQ(o->localPosition().y + o->size().y / 2, closed->size().y / 2) << "reaches its top";
        EXPECT_EQ(o->tag(), "Blocker");
        caught.insert(closed->name());
    }
    for (const auto& w : lock_tables::kLockedWords) {
        if (w.picture == "R1_59_1_coON" || w.picture == "R1_88_1_close") continue;
        EXPECT_TRUE(caught.contains(w.picture)) << w.picture << " has words but no catcher";
        EXPECT_NE(scene().find(w.picture), nullptr) << w.picture;
    }
}

} // namespace
} // namespace terminus

namespace terminus {
namespace {

// Every plain thing's catcher has its words, and every words entry its catcher, so that no plain thing
// a player is meant to hear about stays silent and no words are left over for a thing redrawn away.
TEST_F(Locks, EveryPlainThingsCatcherHasItsWords) {
    std::set<std::string, std::less<>> caught;
    for (const SceneObject* o : scene().objects()) {
        if (!o->binding() || o->binding()->operation != "PanelManager.Scenery_Tap") continue;
        EXPECT_TRUE(o->name().starts_with("Scenery_")) << o->name();
        EXPECT_NE(scenery_tables::sceneryWords(o->name()), nullptr) << "no words for " << o->name();
        caught.insert(o->name());
    }
    for (const auto& w : scenery_tables::kSceneryWords)
        EXPECT_TRUE(caught.contains(w.catcher)) << w.catcher << " has words but no catcher";
}

} // namespace
} // namespace terminus
