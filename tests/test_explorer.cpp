#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "automation/explorer.hpp"
#include "automation/script.hpp"
#include "game/game.hpp"
#include "inventory/item_controller.hpp"
#include "navigation/panel_manager.hpp"

namespace terminus {
namespace {

struct Explored {
    int status;
    std::string out, err;
};

struct ExplorerTest : ::testing::Test {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("terminus-explorer-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    ExploreOptions options;

    ExplorerTest() {
        std::filesystem::remove_all(dir);
        options.failureDirectory = (dir / "failures").string();
        options.scriptsDirectory = (dir / "scripts").string();
    }
    ~ExplorerTest() override { std::filesystem::remove_all(dir); }

    Explored run() {
        std::ostringstream out, err;
        int status = explore(options, out, err);
        return {status, out.str(), err.str()};
    }
    static std::string read(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The driver's options that a script's second line gives for its replay.
    static ScriptOptions replayOptions(const std::string& script) {
        std::istringstream lines(script);
        std::string line;
        std::getline(lines, line);
        std::getline(lines, line);
        std::istringstream words(line);
        ScriptOptions o;
        for (std::string w; words >> w;) {
            if (w == "--seed") words >> o.seed;
            if (w == "--validate") o.validate = true;
            if (w == "--screen") {
                char x;
                words >> o.screen.width >> x >> o.screen.height;
            }
        }
        return o;
    }
};

// What the explorer writes is the run itself: replayed by the driver it ends exactly where the run did
// (the script ends by expecting the view, every mystery and every item as the run left them).
TEST_F(ExplorerTest, EveryRunReplaysToTheSameEnd) {
    options.seed = 7;
    options.runs = 3;
    options.actions = 300;
    Explored e = run();
    ASSERT_EQ(e.status, 0) << e.err;
    EXPECT_NE(e.out.find("\"runs\":3,\"actions\":300"), std::string::npos) << e.out;
    bool otherScreen = false;
    for (int r = 0; r < 3; ++r) {
        auto path = dir / "scripts" / ("explore-seed7-run" + std::to_string(r) + ".tscript");
        std::string script = read(path);
        ASSERT_NE(script.find("# where the run ended"), std::string::npos) << path;
        ScriptOptions replay = replayOptions(script);
        EXPECT_TRUE(replay.validate);
        otherScreen = otherScreen || replay.screen.width != 1080 || replay.screen.height != 1920;
        std::ostringstream out, err;
        EXPECT_EQ(runScriptText(script, path.string(), replay, out, err), kScriptOk) << err.str();
    }
    EXPECT_TRUE(otherScreen) << "some of these runs play on another screen than the reference one";
}

// A fault planted after one action is caught at once; the failure names the rule and comes out as a
// script of the actions up to it.
TEST_F(ExplorerTest, ABrokenRuleStopsTheRunAndComesOutAsItsScript) {
    options.runs = 3;
    options.actions = 300;
    options.finish = false;
    int runs = 0;
    options.afterAction = [&](Game& game, long long action) {
        if (action == 0) ++runs;
        if (runs == 2 && action == 40) game.items().isUseItems[3] = game.items().isUseItems[5] = true;
    };
    Explored e = run();
    EXPECT_EQ(e.status, kScriptExpectFailed);
    EXPECT_NE(e.err.find("explore: run 1 failed: after the action above the game broke a rule:"),
              std::string::npos)
        << e.err;
    std::string script = read(dir / "failures" / "explore-seed1-run1.tscript");
    EXPECT_EQ(script.rfind("# explorer seed 1, run 1 failed: after the action above", 0), 0u) << script;
    EXPECT_NE(script.find("#   2 items are selected at once"), std::string::npos);
    EXPECT_NE(e.out.find("\"run\":1,"), std::string::npos);
    EXPECT_EQ(e.out.find("\"run\":2,"), std::string::npos) << "the exploration stops at the first failure";
    EXPECT_NE(script.find("# the game's log, last lines:"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir / "failures" / "explore-seed1-run1.partial.tscript"));
    std::vector<ScriptCommand> commands;
    std::string error;
    EXPECT_TRUE(parseScript(script, "failure", commands, error)) << error;
}

// Whatever brings the explorer down mid-run (here something thrown past it, in life a crash) leaves the
// run's script so far behind, each action on its own line as it was played.
TEST_F(ExplorerTest, ARunThatNeverEndsLeavesItsScriptSoFar) {
    options.runs = 1;
    options.actions = 300;
    options.finish = false;
    options.afterAction = [](Game&, long long action) {
        if (action == 25) throw 25;
    };
    EXPECT_THROW(run(), int);
    std::string partial = read(dir / "failures" / "explore-seed1-run0.partial.tscript");
    EXPECT_EQ(partial.rfind("# explorer seed 1, run 0: in progress", 0), 0u) << partial.substr(0, 200);
    EXPECT_NE(partial.find("# replay: terminus script THIS_FILE --seed "), std::string::npos);
    std::vector<ScriptCommand> commands;
    std::string error;
    ASSERT_TRUE(parseScript(partial, "partial", commands, error)) << error;
    EXPECT_GE(commands.size(), 26u);
}

// Two ways of being stuck: nothing left to tap, and controls that do nothing.
TEST_F(ExplorerTest, AStuckPlayerIsFound) {
    struct Case {
        const char* what;
        std::function<void(Game&, long long)> trap;
        const char* says;
    };
    const Case cases[] = {
        {"nothing to tap",
         [](Game& game, long long action) {
             if (action < 30) return;
             game.engine().scene().find("Canvas")->setActive(false);
             game.engine().scene().find("World")->setActive(false);
         },
         "stuck: no control has been there to tap for"},
        {"dead controls",
         [](Game& game, long long action) {
             // A restart builds the scene afresh, so the cover comes back after each.
             if (action < 30 || game.engine().scene().find("Cover")) return;
             ObjectDef cover;
             cover.name = "Cover";
             // A root of its own, so that it lies over everything.
             cover.size = {4000, 4000};
             cover.collider = true;
             cover.binding = Binding{"PanelManager.Move_collider_false", std::nullopt};
             std::string error;
             ASSERT_TRUE(game.engine().scene().add(cover, error)) << error;
         },
         "taps in a row on the visible controls"},
    };
    for (const Case& c : cases) {
        options.runs = 1;
        options.actions = 3000;
        options.finish = false;
        options.afterAction = c.trap;
        Explored e = run();
        EXPECT_EQ(e.status, kScriptExpectFailed) << c.what << e.out;
        EXPECT_NE(e.err.find(c.says), std::string::npos)
            << c.what << ": " << e.err.substr(e.err.size() > 300 ? e.err.size() - 300 : 0);
    }
}

TEST(ScriptValidation, ABrokenRuleStopsTheScriptAtItsLine) {
    ScriptOptions options;
    options.validate = true;
    std::ostringstream out, err;
    ScriptSession session(options, out, err);
    session.begin("t.tscript");
    session.execute({1, {"frames", "1"}});
    session.game().items().isUseItems[0] = session.game().items().isUseItems[1] = true;
    try {
        session.execute({2, {"frames", "1"}});
        FAIL() << "no rule broken";
    } catch (const ScriptStop& s) {
        EXPECT_EQ(s.status, kScriptExpectFailed);
        EXPECT_EQ(s.message, "t.tscript:2: the game broke a rule:\n  2 items are selected at once");
    }
}

// The lock explorer plays from new games alone, and standing behind a lock that holds stops it: here the
// player is put beyond the concourse door while M4 is unsolved.
TEST_F(ExplorerTest, TheLockExplorerStopsBehindALockThatHolds) {
    options.locks = true;
    options.runs = 2;
    options.actions = 200;
    Explored sound = run();
    ASSERT_EQ(sound.status, 0) << sound.err;
    EXPECT_NE(sound.out.find("\"from_step\":0"), std::string::npos) << sound.out;
    EXPECT_NE(sound.out.find("\"finish\":null"), std::string::npos) << sound.out;

    options.afterAction = [](Game& game, long long action) {
        if (action == 20) game.panels().SetView(-10800, -8500);
    };
    Explored e = run();
    EXPECT_EQ(e.status, 1);
    EXPECT_NE(e.err.find("stands in (-10800, -8500), behind the concourse door (M4), which still holds"),
              std::string::npos)
        << e.err;
}

} // namespace
} // namespace terminus
