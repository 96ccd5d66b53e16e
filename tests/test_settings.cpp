// The player's settings beside the save: their reading rules, entry by entry, and a file that is not a
// settings record at all, kept aside while the game goes on with the defaults and never touches the save.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "navigation/options_page.hpp"
#include "state/settings.hpp"
#include "support/game_fixture.hpp"

namespace terminus {
namespace {

namespace fs = std::filesystem;

// A wrong type or an out-of-range value costs just its own entry: with volume 1.5 and sound false,
// volume stays 1, sound is still read and one warning is given. Unknown keys pass without a
// warning. Text that is no complete JSON object is refused as a whole and leaves the defaults.
TEST(Settings, ReadingRules) {
    using namespace std::literals;
    struct Case {
        // A view rather than a C string, because the last case carries a NUL after the closing
        // brace; a C string would end there and look like a good record.
        std::string_view text;
        bool ok;
        // Filled by position: sound, volume, howToPlaySeen, stationVolume. Members left out keep
        // their defaults, so {} means all defaults.
        PlayerSettings want;
        size_t warnings;
    };
    const Case cases[] = {
        {R"({"sound":false,"volume":0.25,"howToPlaySeen":true})", true, {false, 0.25f, true}, 0},
        {R"({})", true, {}, 0},
        {R"({"volume":0})", true, {true, 0.0f, false}, 0},
        {R"({"sound":false,"future":{"a":[1,2]}})", true, {false, 1.0f, false}, 0},
        {R"({"sound":"off","howToPlaySeen":true})", true, {true, 1.0f, true}, 1},
        {R"({"howToPlaySeen":1})", true, {}, 1},
        {R"({"volume":1.5,"sound":false})", true, {false, 1.0f, false}, 1},
        {R"({"volume":-0.1})", true, {}, 1},
        {R"({"volume":"loud"})", true, {}, 1},
        {R"({"stationVolume":0})", true, {true, 1.0f, false, 0.0f}, 0},
        {R"({"stationVolume":0.35,"volume":0.5})", true, {true, 0.5f, false, 0.35f}, 0},
        {R"({"stationVolume":2})", true, {}, 1},
        {R"({"volume":1e400})", false, {}, 0},
        {R"({"sound":false)", false, {}, 0},
        {R"([true])", false, {}, 0},
        {"", false, {}, 0},
        {"{\"sound\":false}\0"sv, false, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        PlayerSettings got;
        SettingsReport r = parseSettings(c.text, got);
        EXPECT_EQ(r.ok, c.ok) << r.error;
        EXPECT_EQ(got, c.want);
        EXPECT_EQ(r.warnings.size(), c.warnings);
    }
}

TEST(Settings, WrittenAsTheyReadBack) {
    // 0.7f and 0.3f have no exact binary form; they must come out as 0.7 and 0.3, not as the
    // longer digits of the float widened to double.
    const PlayerSettings s{false, 0.7f, true, 0.3f};
    EXPECT_EQ(serializeSettings(s),
              R"({"howToPlaySeen":true,"sound":false,"stationVolume":0.3,"volume":0.7})");
    PlayerSettings back;
    ASSERT_TRUE(parseSettings(serializeSettings(s), back).ok);
    EXPECT_EQ(back, s);
}

using SettingsGame = testing::GameFixture;

// Four kinds of damage: JSON cut short, bytes that are not JSON, a file one byte over the size
// limit, and a folder where the file should be.
TEST_F(SettingsGame, ADamagedFileIsKeptAsideTheDefaultsHoldAndTheSaveIsLeftAlone) {
    const std::string big(SettingsFile::kSizeLimit + 1, ' ');
    for (const std::string& damaged :
         {std::string("{\"sound\":fa"), std::string("\x7f\x45\x4c\x46"), big, std::string("folder")}) {
        SCOPED_TRACE(damaged.substr(0, 16));
        std::string saveBefore;
        std::ifstream(dir / "player.txt") >> saveBefore;
        // "folder" is a marker, not file content.
        if (damaged == "folder")
            fs::create_directory(dir / "settings.txt");
        else
            std::ofstream(dir / "settings.txt", std::ios::binary) << damaged;
        // Emptied before the boot so that the message found below comes from this round.
        log.entries.clear();
        boot();
        EXPECT_EQ(game->options().settings().sound, true);
        EXPECT_EQ(game->options().settings().volume, 1.0f);
        bool kept = false;
        for (const auto& e : fs::directory_iterator(dir))
            kept = kept || e.path().filename().string().starts_with("settings.txt.corrupt-");
        EXPECT_TRUE(kept);
        bool told = false;
        for (const auto& e : log.entries) told = told || e.text.find("are damaged") != std::string::npos;
        EXPECT_TRUE(told);
        // A change writes a whole new file, and the save is as it was.
        game->options().ToggleSound();
        PlayerSettings onDisk;
        std::string text;
        // The record is written without white space, so a single >> takes it whole.
        std::ifstream(dir / "settings.txt") >> text;
        ASSERT_TRUE(parseSettings(text, onDisk).ok) << text;
        EXPECT_FALSE(onDisk.sound);
        std::string saveAfter;
        std::ifstream(dir / "player.txt") >> saveAfter;
        EXPECT_EQ(saveAfter, saveBefore);
        // Removes the new file and the copy set aside. A copy left behind would satisfy the check
        // for kept in the next round, and the folder case needs the name free. The copy may itself
        // be a folder, hence remove_all.
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().starts_with("settings.txt")) fs::remove_all(e.path());
    }
}

} // namespace
} // namespace terminus
