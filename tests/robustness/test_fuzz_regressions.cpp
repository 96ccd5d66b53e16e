// Inputs kept in tests/fixtures/fuzz/<reader>/, found by the fuzzers or made to break a reader, replayed
// through the same checks the fuzzers run; and the extremes a fuzzer with short inputs never reaches.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "automation/script.hpp"
#include "platform/content.hpp"
#include "state/game_data.hpp"
#include "targets.hpp"

namespace terminus {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string repeat(std::string_view unit, std::size_t times) {
    std::string out;
    out.reserve(unit.size() * times);
    for (std::size_t i = 0; i < times; ++i) out += unit;
    return out;
}

TEST(FuzzRegressions, EveryKeptInputStillPassesItsReader) {
    std::size_t replayed = 0;
    for (const fuzz::Target& target : fuzz::targets()) {
        const fs::path dir = fs::path(TERMINUS_FIXTURES_DIR) / "fuzz" / target.name;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(dir, ec)) {
            SCOPED_TRACE(entry.path().string());
            target.run(readFile(entry.path()));
            ++replayed;
        }
    }
    EXPECT_GT(replayed, 0u) << "no inputs under " << TERMINUS_FIXTURES_DIR << "/fuzz";
}

TEST(FuzzRegressions, EveryKeptInputNamesAReader) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(fs::path(TERMINUS_FIXTURES_DIR) / "fuzz", ec)) {
        if (entry.is_directory()) {
            EXPECT_TRUE(fuzz::findTarget(entry.path().filename().string())) << entry.path();
        }
    }
}

// The save reader walks nesting with a counter, not with calls, so a million levels cost no stack.
TEST(DeepNesting, TheSaveReaderTakesAMillionLevelsWithoutRunningOutOfStack) {
    GameData record;
    EXPECT_FALSE(parseGameData(repeat("[", 1000000), record).ok);
    EXPECT_FALSE(parseGameData("{\"a\":" + repeat("{\"a\":[", 500000), record).ok);
    for (std::size_t depth : {1000u, 100000u}) {
        SCOPED_TRACE(depth);
        const std::string arrays = repeat("[", depth);

        // Closed properly and under an unknown key, it is skipped and the rest loads.
        const std::string skipped =
            "{\"isFull000\":true,\"deep\":" + arrays + repeat("]", depth) + ",\"isFull001\":true}";
        LoadReport report = parseGameData(skipped, record);
        EXPECT_TRUE(report.ok) << report.error;
        EXPECT_TRUE(record.isFull[0] && record.isFull[1]);

        // Under a field's own key, the field keeps its default and says so.
        const std::string wrong = "{\"itemPos003\":{\"x\":" + repeat("{\"x\":", depth) + "1" +
                                  repeat("}", depth) + ",\"y\":2,\"z\":3},\"isClear_m4\":true}";
        report = parseGameData(wrong, record);
        EXPECT_TRUE(report.ok) << report.error;
        EXPECT_EQ(report.warnings.size(), 1u);
        EXPECT_TRUE(record.isClear_m[4]);
        fuzz::saveReader(skipped);
        fuzz::saveReader(wrong);
        fuzz::saveReader(arrays);
    }
}

// A number of any length is one member: beyond double range it costs that member, and a million digits
// cost no more than reading them.
TEST(HugeNumbers, ANumberOfAMillionDigitsIsOnlyAMember) {
    const std::string digits = repeat("9", 1000000);
    GameData record;
    for (const std::string& text :
         {"{\"before_cameraXpos\":" + digits + ",\"isClear_m3\":true}",
          "{\"itemPos000\":{\"x\":1,\"y\":-" + digits + "e9,\"z\":3},\"isClear_m3\":true}",
          "{\"unknown\":[" + repeat("1e999,", 100000) + "0],\"isClear_m3\":true}",
          "{\"before_cameraXpos\":0." + digits + ",\"isClear_m3\":true}"}) {
        SCOPED_TRACE(text.substr(0, 40));
        LoadReport report = parseGameData(text, record);
        EXPECT_TRUE(report.ok) << report.error;
        EXPECT_LE(report.warnings.size(), 1u);
        for (const std::string& w : report.warnings) EXPECT_LT(w.size(), 200u) << w.substr(0, 200);
        EXPECT_TRUE(record.isClear_m[3]);
        fuzz::saveReader(text);
    }
}

// The scene and script readers take one line at a time; a line of any length is only a line.
TEST(DeepNesting, LongLinesAreOnlyLines) {
    const std::string longName = repeat("a", 1 << 20);
    std::vector<std::string> errors;
    EXPECT_EQ(parseSceneText(longName + " parent=Canvas\n", "long.scene", errors).size(), 1u);
    EXPECT_TRUE(errors.empty());
    parseSceneText("Obj text=\"" + repeat("\\\"", 1 << 17) + "\n", "long.scene", errors);
    EXPECT_EQ(errors.size(), 1u) << "an unterminated quote is one error";
    fuzz::sceneText(repeat("x at=1,2,3 ", 1 << 16));
    // A label is the exception: one of ten million characters is refused, not handed to drawing.
    errors.clear();
    EXPECT_TRUE(
        parseSceneText("Sign text=\"" + repeat("word ", 2000000) + "\"\n", "long.scene", errors).empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0],
              "long.scene:1: Sign: text= of 10000000 bytes, longer than the 4096 a label may have");

    std::vector<ScriptCommand> commands;
    std::string error;
    EXPECT_FALSE(parseScript("wait " + repeat("9", 1 << 18) + "\n", "long.tscript", commands, error));
    fuzz::script(repeat("frames 1 ", 1 << 16));
    fuzz::script(repeat("\n", 1 << 18) + "frames 1");
}

} // namespace
} // namespace terminus
