/*
 * Runs the save, scene and script readers on arbitrary bytes and aborts when a result breaks one
 * of the checks written here. Each check function parses its input, accepts a rejection as long as
 * it is reported properly, and otherwise examines what was parsed. A static table pairs each
 * function with its name and a line-based flag, and the corpus tool walks that table to sweep or
 * write inputs. Seeds come from fixture, asset and scenario files under the source tree, plus two
 * saves built in memory. The checks share no mutable state, so inputs can run in any order.
 */
#include "targets.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "automation/script.hpp"
#include "platform/content.hpp"
#include "state/game_data.hpp"

namespace terminus::fuzz {
namespace {

// A promise of the reader that did not hold: as loud as a sanitizer, so that the fuzzer keeps the input.
void require(bool promise, const char* what) {
    if (promise) return;
    std::fprintf(stderr, "broken promise: %s\n", what);
    // Ends the whole process, so the corpus sweep reaches its final "passed" line only if every
    // check held.
    std::abort();
}

bool startsWith(const std::string& text, std::string_view prefix) {
    // compare clamps the length to what the text has, so a text shorter than the prefix gives
    // false instead of throwing.
    return text.compare(0, prefix.size(), prefix) == 0;
}

bool finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool inUnitRange(const Color& c) {
    // The range test is negated so that NaN fails too: every comparison with NaN is false, while
    // `f < 0 || f > 1` would let it through.
    for (float f : {c.r, c.g, c.b, c.a})
        if (!(f >= 0 && f <= 1)) return false;
    return true;
}

std::size_t lineCount(std::string_view text) {
    std::size_t lines = std::size_t(std::count(text.begin(), text.end(), '\n'));
    // A last line without a newline still counts: "a\nb" gives 1 + 1 = 2, "a\n" gives 1 and empty
    // text gives 0.
    return lines + (!text.empty() && text.back() != '\n');
}

// A save of a game well under way, with the numbers that are hardest to write and read back.
GameData wellUsedRecord() {
    GameData d;
    // These stress the number format: signed zero, the smallest normal and subnormal floats, both
    // extremes, and decimals with no exact binary form.
    const float numbers[] = {0.0f,    -0.0f,        1.0f,    -1700.0f, 0.1f,      1e-7f,
                             FLT_MIN, FLT_TRUE_MIN, FLT_MAX, -FLT_MAX, 123456.78f};
    for (int i = 0; i < 48; ++i) d.isFull[i] = i < 20;
    for (int i = 0; i < 69; ++i) {
        d.getImage[i] = i % 3 != 2;
        d.AfterUseImage[i] = i % 5 == 0;
        // The offsets 0, 4 and 7 mix the values across the axes: item 0 gets 0, 0.1 and
        // FLT_TRUE_MIN. With 69 items and 11 numbers, each number reaches each axis.
        d.itemPos[i] = {numbers[i % 11], numbers[(i + 4) % 11], numbers[(i + 7) % 11]};
    }
    for (int i = 0; i < 32; ++i) d.isSc[i] = i % 2 == 0;
    d.before_cameraXpos = -5100;
    d.before_cameraYpos = -1700;
    for (int i = 0; i < 18; ++i) d.isClear_m[i] = i < 11;
    d.isKyukeiKey = d.is500yen = d.isRedTrain = true;
    for (int i = 0; i < 68; ++i) d.isRewardCheck[i] = i % 7 == 3;
    return d;
}

std::string readFile(const std::filesystem::path& path) {
    // Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as empty
    // text.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The files of `dir` whose names end in `suffix`, sorted so that every run sees the same seeds.
std::vector<Seed> filesIn(const std::filesystem::path& dir, const std::string& suffix) {
    std::vector<Seed> seeds;
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives no entries instead of an
    // exception, so its seeds are simply absent.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        // The length test must come first: for a shorter name the unsigned subtraction would wrap
        // and compare would throw.
        if (name.size() >= suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            seeds.push_back({entry.path().string(), readFile(entry.path())});
    }
    std::sort(seeds.begin(), seeds.end(), [](const Seed& a, const Seed& b) { return a.name < b.name; });
    return seeds;
}

} // namespace

// On success the record goes through write, read and write again, so the writer is tested along
// with the reader.
void saveReader(std::string_view input) {
    GameData record;
    LoadReport report = parseGameData(input, record);
    if (!report.ok) {
        require(!report.error.empty(), "a failed load says why");
        require(report.warnings.empty(), "a failed load has no warnings");
        require(record == GameData{}, "a failed load leaves the record at its defaults");
        return;
    }
    std::string text;
    serializeGameData(record, text);
    GameData again;
    LoadReport reread = parseGameData(text, again);
    require(reread.ok && reread.warnings.empty(), "what the writer writes loads without a warning");
    require(again == record, "a loaded record is saved and loaded back the same");
    std::string text2;
    serializeGameData(again, text2);
    // Comparing the text can reveal what comparing floats cannot, since -0.0 == 0.0 is true.
    require(text2 == text, "the same record is always written the same");
}

void sceneText(std::string_view input) {
    static const std::string file = "fuzz.scene";
    std::vector<std::string> errors;
    const auto objects = parseSceneText(input, file, errors);
    // An upper bound, since a line may yield nothing. A line that gave both an object and an error
    // could push the sum past it.
    require(objects.size() + errors.size() <= lineCount(input),
            "each line gives one object, one error or none");
    for (const std::string& e : errors)
        require(startsWith(e, file + ":"), "an error names the file and line");
    for (const auto& s : objects) {
        require(!s.name.empty(), "an object has a name");
        require(startsWith(s.origin, file + ":"), "an object knows its file and line");
        require(finite(s.local) && std::isfinite(s.scale), "positions and scales are numbers");
        // The finite test is not redundant: infinity would pass `>= 0`.
        require(std::isfinite(s.size.x) && std::isfinite(s.size.y) && s.size.x >= 0 && s.size.y >= 0,
                "sizes are not negative");
        require(std::isfinite(s.fontSize) && s.fontSize > 0, "font sizes are above 0");
        require(!s.color || inUnitRange(*s.color), "colours run from 0 to 1");
        require(inUnitRange(s.textColor), "text colours run from 0 to 1");
        // NaN in any of the three makes a comparison false, so it is caught here as well.
        require(!s.slider || (s.slider->min <= s.slider->value && s.slider->value <= s.slider->max),
                "a slider's value lies between its ends");
        require(!s.view || (std::isfinite(s.view->x) && std::isfinite(s.view->y)), "views are numbers");
    }
}

void script(std::string_view input) {
    static const std::string file = "fuzz.tscript";
    std::vector<ScriptCommand> commands;
    std::string error;
    if (!parseScript(std::string(input), file, commands, error)) {
        require(startsWith(error, file + ":"), "an error names the file and line");
        return;
    }
    require(error.empty(), "a good script has no error");
    require(commands.size() <= lineCount(input), "one command a line at most");
    // Starting at 0 with a strict comparison requires line numbers from 1 upwards, and two
    // commands reporting the same line fail.
    int line = 0;
    for (const ScriptCommand& c : commands) {
        require(c.line > line, "commands come in line order");
        line = c.line;
        require(!c.words.empty(), "a command has a name");
        for (const std::string& w : c.words)
            require(!w.empty() && w.find('#') == std::string::npos,
                    "words are not empty and hold no comment");
    }
}

// The flag lets the corpus tool damage distinct lines instead of whole seeds, so set it only for a
// reader that carries nothing from line to line. The names must match the branches in seedsOf.
const std::vector<Target>& targets() {
    static const std::vector<Target> all = {
        {"save_reader", saveReader, false},
        {"scene_text", sceneText, true},
        {"script", script, true},
    };
    return all;
}

// The pointer refers into the static table, so it stays valid after the call; an unknown name
// gives null.
const Target* findTarget(std::string_view name) {
    for (const Target& t : targets())
        if (name == t.name) return &t;
    return nullptr;
}

// A target whose name has no branch here gets an empty list, not an error.
std::vector<Seed> seedsOf(const Target& target, const std::string& sourceDir) {
    const std::filesystem::path top = sourceDir;
    std::vector<Seed> seeds;
    const std::string name = target.name;
    if (name == "save_reader") {
        std::string fresh, used;
        serializeGameData(GameData{}, fresh);
        serializeGameData(wellUsedRecord(), used);
        seeds.push_back({"a fresh game's save", fresh});
        seeds.push_back({"a well-used save", used});
        for (Seed& s : filesIn(top / "tests/fixtures/saves", ".txt")) seeds.push_back(std::move(s));
    } else if (name == "scene_text") {
        seeds = filesIn(top / "assets/scene", ".scene");
    } else if (name == "script") {
        seeds = filesIn(top / "tests/scenarios", ".tscript");
        for (Seed& s : filesIn(top / "assets", ".tscript")) seeds.push_back(std::move(s));
    }
    return seeds;
}

} // namespace terminus::fuzz
