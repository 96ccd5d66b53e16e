/*
 * Runs small scripts through the script runner and checks the status it returns together with what
 * it wrote to its output and error streams. The hand-written cases go through one helper that runs
 * a text under a fixed file name, so that messages can be matched with their file and line. They
 * separate bad lines found before the run, names that fail during it, and expectations that do not
 * hold. The last test takes scenario files from disk instead and compares their printed lines with
 * those recorded in their own comments.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "automation/script.hpp"

namespace terminus {
namespace {

struct Played {
    int status;
    std::string out, err;
};

// The name passed here is the one that comes back at the front of the messages, so the expected
// texts below depend on it.
Played play(const std::string& text) {
    std::ostringstream out, err;
    ScriptOptions options;
    int status = runScriptText(text, "t.tscript", options, out, err);
    return {status, out.str(), err.str()};
}

TEST(Script, BadLinesStopBeforeAnythingRunsWithFileAndLine) {
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"frames 1\nfly away\n", "t.tscript:2: unknown command \"fly\""},
        {"tap\n", "t.tscript:1: wrong number of arguments for tap"},
        {"tap-at 10 x\n", "t.tscript:1: bad argument \"x\" for tap-at"},
        {"\n# comment\nwait soon\n", "t.tscript:3: bad argument \"soon\" for wait"},
        {"expect arrows 0 1 2\n", "t.tscript:1: expect arrows L R B (each 0 or 1)"},
        {"print everything\n", "t.tscript:1: unknown print \"everything\""},
        {"ads sometimes\n", "t.tscript:1: ads ok|fail|never"},
        {"expect visible Canvas maybe\n", "t.tscript:1: expect visible NAME true|false"},
    };
    for (const auto& c : cases) {
        Played r = play(c.text);
        EXPECT_EQ(r.status, kScriptError) << c.text;
        // The message is looked for inside the error text, so words around it may change freely;
        // the script is printed on failure because every case shares these checks.
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.text << " gave: " << r.err;
        EXPECT_EQ(r.out, "") << c.text;
    }
}

// These lines are well formed, but the names, indexes or values in them can't be resolved against
// the running game. List indexes start at 0, so with 69 entries the last is [68] and [69] is
// refused.
TEST(Script, UnknownNamesDuringTheRunStopWithStatusTwo) {
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"print object NoSuchThing\n", "t.tscript:1: no scene object named \"NoSuchThing\""},
        {"tap PanelManager.nothing\n", "t.tscript:1: unknown controller field PanelManager.nothing"},
        {"call PanelManager.Fly\n", "t.tscript:1: unknown operation \"PanelManager.Fly\""},
        {"call PanelManager.SetArrows 3\n",
         "t.tscript:1: operation PanelManager.SetArrows takes no argument"},
        {"start NoSuchSequence\n", "t.tscript:1: unknown sequence \"NoSuchSequence\""},
        {"set isFull999 true\n", "t.tscript:1: unknown save field \"isFull999\""},
        {"print value PanelManager.nothing\n", "t.tscript:1: unknown controller value PanelManager.nothing"},
        {"print value ItemController.isUseItems\n",
         "t.tscript:1: ItemController.isUseItems: the field is a list; name one, as "
         "ItemController.isUseItems[0]"},
        {"print value ItemController.isUseItems[69]\n",
         "t.tscript:1: ItemController.isUseItems[69]: the list has 69 entries"},
        {"expect value MemoManager.isMemoAction maybe\n",
         "t.tscript:1: bad value \"maybe\" for MemoManager.isMemoAction (true or false)"},
        {"expect value MemoManager.m_width 4.5\n",
         "t.tscript:1: bad value \"4.5\" for MemoManager.m_width (a whole number)"},
        {"tap ItemController.itemBoxObj\n", "t.tscript:1: ItemController.itemBoxObj: the field is a list; "
                                            "name one, as ItemController.itemBoxObj[0]"},
        {"print object ItemController.clickItem\n",
         "t.tscript:1: ItemController.clickItem holds no scene object now"},
        {"set isFull001 maybe\n", "t.tscript:1: bad value \"maybe\" for isFull001"},
        {"expect field nothing 1\n", "t.tscript:1: unknown save field \"nothing\""},
    };
    for (const auto& c : cases) {
        Played r = play(c.text);
        EXPECT_EQ(r.status, kScriptError) << c.text;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.text << " gave: " << r.err;
    }
}

// A failed expectation has a status of its own, apart from the one for script errors, so a caller
// can tell a wrong game state from a wrong script.
TEST(Script, FailedExpectStopsWithStatusOneAndSaysWhatItGot) {
    Played r = play("expect view 0 0\nexpect view -1700 -1700\nprint view\n");
    EXPECT_EQ(r.status, kScriptExpectFailed);
    EXPECT_NE(r.err.find("t.tscript:2: expected view -1700 -1700, got view 0 0"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "") << "nothing after the failed line runs";

    // The set takes effect before the next line is run, so the expectation reads back true.
    r = play("set isClear_m2 true\nexpect field isClear_m2 false\n");
    EXPECT_EQ(r.status, kScriptExpectFailed);
    EXPECT_NE(r.err.find("expected isClear_m2 = false, got true"), std::string::npos) << r.err;
}

// The whole output is compared, so key order, the ".0" on whole floats and the newline after each
// object are all part of the format.
TEST(Script, PrintWritesOneJsonObjectPerLine) {
    // Nothing moves the game before these prints, so they show the state a script starts from.
    Played r = play("print view\nprint arrows\nprint field itemPos003\nprint sequences\nprint sounds\n");
    ASSERT_EQ(r.status, kScriptOk) << r.err;
    EXPECT_EQ(r.out, "{\"view\":[0.0,0.0],\"remembered\":[0.0,0.0]}\n"
                     "{\"arrows\":{\"left\":false,\"right\":false,\"back\":false}}\n"
                     "{\"field\":\"itemPos003\",\"value\":{\"x\":0.0,\"y\":0.0,\"z\":0.0}}\n"
                     "{\"sequences\":[\"Title_Animation\"]}\n"
                     "{\"sounds\":[]}\n");
}

TEST(Script, PrintObjectReportsItsPlaceOnScreenAndItsView) {
    Played r = play("goto -1700 -1700\nprint object PanelManager.worldRoot\n");
    ASSERT_EQ(r.status, kScriptOk) << r.err;
    EXPECT_NE(r.out.find("\"local\":[-1700.0,-1700.0,0.0]"), std::string::npos) << r.out;
    // World units are 0.015 of the local ones here: -1700 * 0.015 = -25.5.
    EXPECT_NE(r.out.find("\"world\":[-25.5,-25.5,0.0]"), std::string::npos) << r.out;
}

// The field name resolves, but the arrow is still switched off at the start, and tapping it counts
// as a script error rather than a failed expectation.
TEST(Script, TapNeedsAnActiveObject) {
    Played r = play("tap PanelManager.left_arrow\n");
    EXPECT_EQ(r.status, kScriptError);
    EXPECT_NE(r.err.find("is not active in the hierarchy"), std::string::npos) << r.err;
}

// Some scenarios (the adverts', the hints') say what they print in their "#> " lines, in order; CTest plays
// every scenario as well, for its expect lines.
TEST(ScenarioScripts, PrintExactlyWhatTheirExpectedLinesSay) {
    // The scenarios folder is a sibling of the fixtures folder. The macro must not end in a slash,
    // or parent_path() would only drop the slash and stay inside the fixtures.
    std::filesystem::path dir = std::filesystem::path(TERMINUS_FIXTURES_DIR).parent_path() / "scenarios";
    std::map<std::string, int> played; // by the name's first word: "ads", "hints"
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".tscript") continue;
        std::string name = entry.path().filename().string();
        // The file is read here for its comment lines; runScript opens it again by path to play
        // it.
        std::ifstream in(entry.path());
        std::vector<std::string> want;
        ScriptOptions options;
        for (std::string line; std::getline(in, line);) {
            // The space after "#>" belongs to the marker: "#> " alone expects an empty line, while
            // a bare "#>" is not counted.
            if (line.starts_with("#> ")) want.push_back(line.substr(3));
            // The options run_scenario.cmake passes that change what a script prints.
            if (line.starts_with("# options: ")) {
                // The stream holds its own copy of the text after the 11 characters of "# options:
                // ", so line can be reused for each word. An option not listed here fails the
                // test, even in a scenario without expected lines, since the skip comes later.
                for (std::istringstream words(line.substr(11)); words >> line;) {
                    if (line == "--new-player")
                        options.newPlayer = true;
                    else if (line == "--station-sounds")
                        options.stationSounds = true;
                    else
                        ADD_FAILURE() << name << ": an option this test does not pass: " << line;
                }
            }
        }
        if (want.empty()) continue;
        // "ads_x.tscript" would count under "ads"; a name without an underscore counts under the
        // whole file name.
        ++played[name.substr(0, name.find('_'))];
        std::ostringstream out, err;
        int status = runScript(entry.path().string(), options, out, err);
        EXPECT_EQ(status, kScriptOk) << name << "\n" << err.str();
        std::vector<std::string> got;
        std::istringstream printed(out.str());
        for (std::string line; std::getline(printed, line);) got.push_back(line);
        // Comparing whole vectors catches missing, extra and reordered lines alike.
        EXPECT_EQ(got, want) << name;
    }
    // Without these two checks the test would pass with nothing played, for instance if the
    // markers changed. An absent key reads as 0.
    EXPECT_GT(played["ads"], 0);
    EXPECT_GT(played["hints"], 0);
}

} // namespace
} // namespace terminus
