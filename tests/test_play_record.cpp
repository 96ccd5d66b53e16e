// The record of play beside the save: its reading rules, which escape is the better one, and a damaged
// file that is kept aside while the game goes on with a fresh count.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "navigation/play_record.hpp"
#include "state/stats.hpp"
#include "support/game_fixture.hpp"

namespace terminus {
namespace {

namespace fs = std::filesystem;

// Each row gives the text and what must come of it. A bad field costs one warning and leaves its
// default: in the third row -3, "two" and 1.5 make three warnings, while a null best makes none. A
// number too large for a double, such as 1e400, refuses the whole text instead.
TEST(Stats, ReadingRules) {
    struct Case {
        const char* text;
        bool ok;
        int warnings;
        double seconds;
        int escapes;
        bool best;
    } cases[] = {
        {R"({})", true, 0, 0, 0, false},
        {R"({"game":{"seconds":12.5,"hints":2},"escapes":1,"best":{"seconds":9}})", true, 0, 12.5, 1, true},
        {R"({"game":{"seconds":-3,"hints":"two"},"escapes":1.5,"best":null})", true, 3, 0, 0, false},
        {R"({"game":[],"escapes":4,"best":7,"unknown":{"deep":[1,2]}})", true, 2, 0, 4, false},
        {R"({"game":{"seconds":1e400}})", false, 0, 0, 0, false},
        {R"([1,2])", false, 0, 0, 0, false},
        {R"({"game":{"seconds":1})", false, 0, 0, 0, false},
        {"", false, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A fresh record for each row, so the zeros expected for bad fields are the defaults and
        // not leftovers of the row before.
        PlayStats s;
        StatsReport r = parseStats(c.text, s);
        EXPECT_EQ(r.ok, c.ok) << r.error;
        if (!r.ok) continue;
        EXPECT_EQ(int(r.warnings.size()), c.warnings);
        EXPECT_EQ(s.game.seconds, c.seconds);
        EXPECT_EQ(s.escapes, c.escapes);
        EXPECT_EQ(s.best.has_value(), c.best);
    }
    // After the object only whitespace, as in the save: a NUL is no end of the text.
    for (std::string tail : {std::string("\0garbage", 8), std::string(" x"), std::string("{}")}) {
        // The explicit length 8 keeps the leading NUL and the seven letters after it. Built from
        // the bare literal, that tail would be empty and nothing would follow the object.
        PlayStats s;
        StatsReport r = parseStats(R"({"escapes":3})" + tail, s);
        EXPECT_FALSE(r.ok) << "tail of " << tail.size() << " bytes";
    }
    // What is written reads back the same.
    PlayStats s;
    // 61.25 has an exact binary form, so the comparison of doubles below needs no tolerance. Best
    // and last differ, so that swapping them would show.
    s.game = {61.25, 3, 1, 0};
    s.escapes = 2;
    s.best = EscapeRecord{100, 0, 0, 30};
    s.last = EscapeRecord{200, 1, 0, 12};
    PlayStats back;
    ASSERT_TRUE(parseStats(serializeStats(s), back).ok);
    EXPECT_EQ(back, s);
}

TEST(Stats, TheBetterEscapeHasFewerAnswersThenFewerHintsThenLessTime) {
    // The first three numbers are seconds, hints and answers. An hour without help beats a minute
    // with one answer, and five hints beat one answer at the same time.
    const EscapeRecord slowClean{3600, 0, 0, 0}, fastWithAnswer{60, 0, 1, 32}, fastWithHints{60, 5, 0, 0},
        faster{59, 0, 0, 0};
    EXPECT_TRUE(betterEscape(slowClean, fastWithAnswer));
    EXPECT_TRUE(betterEscape(slowClean, fastWithHints));
    EXPECT_TRUE(betterEscape(fastWithHints, fastWithAnswer));
    EXPECT_TRUE(betterEscape(faster, slowClean));
    // The order is strict: a record is not better than its equal.
    EXPECT_FALSE(betterEscape(slowClean, slowClean));
}

TEST(Stats, ClockText) {
    EXPECT_EQ(PlayRecord::clockText(0), "0:00");
    // The seconds are rounded before they are split, so 59.6 carries into the minute and does not
    // read 0:60.
    EXPECT_EQ(PlayRecord::clockText(59.6), "1:00");
    // 3725 is 3600 + 2 * 60 + 5; once there are hours, the minutes take two digits.
    EXPECT_EQ(PlayRecord::clockText(3725), "1:02:05");
}

using PlayRecordGame = testing::GameFixture;

TEST_F(PlayRecordGame, ADamagedRecordIsKeptAsideAndTheGameGoesOnWithAFreshCount) {
    for (const char* damaged : {"{\"game\":{\"seconds\":12", "\x7f\x45\x4c\x46"}) {
        SCOPED_TRACE(damaged);
        std::ofstream(dir / "stats.txt", std::ios::binary) << damaged;
        // Emptied before the start, so the last entry checked below comes from this round.
        log.entries.clear();
        boot();
        EXPECT_EQ(game->playRecord().stats(), PlayStats{});
        bool kept = false;
        for (const auto& e : fs::directory_iterator(dir))
            kept = kept || e.path().filename().string().starts_with("stats.txt.corrupt-");
        EXPECT_TRUE(kept);
        ASSERT_FALSE(log.entries.empty());
        EXPECT_NE(log.entries.back().text.find("is damaged"), std::string::npos) << log.entries.back().text;
        // The game plays and counts on.
        game->pause(true);
        EXPECT_TRUE(fs::exists(dir / "stats.txt"));
        // The kept copy is removed, or the second round would find the first one's and pass on it.
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().starts_with("stats.txt.corrupt-")) fs::remove(e.path());
    }
}

} // namespace
} // namespace terminus
