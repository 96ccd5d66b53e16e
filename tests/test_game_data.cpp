/*
 * Checks that a GameData record survives being turned into JSON text and back, and that damaged or
 * odd text costs no more than it must. Records travel from a builder such as variedRecord()
 * through serializeGameData() to parseGameData(), and the result is compared bit for bit or
 * against a record built by hand. The table from saveFields() ties it together: single fields are
 * also set and read through its entries, and the families list checks those entries against the
 * real members. A load that should fail, or should fall back to defaults, often starts from a
 * filled record, so leftovers of the old content would show. Exact warning and error wording is
 * part of what is checked.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "state/game_data.hpp"

namespace terminus {
namespace {

// A record where neighbouring fields differ, with the floats that break naive writers: negative zero,
// the smallest subnormal, the float extremes and values with no short decimal form.
GameData variedRecord() {
    GameData d;
    // Each family gets its own period (3, 2, 5, 4, 7), so a writer or reader that is off by one
    // index, or mixes up two families, gives a different record instead of one that happens to
    // match.
    for (int i = 0; i < 48; ++i) d.isFull[i] = i % 3 == 0;
    for (int i = 0; i < 69; ++i) {
        d.getImage[i] = i % 2 == 1;
        d.AfterUseImage[i] = i % 5 == 1;
        // The x values are exact in binary, while tenths and thirds mostly are not; those need
        // enough digits in the text to come back as the same float.
        d.itemPos[i] = {-300.25f + 37.5f * float(i), 0.1f * float(i), float(i) / 3.0f};
    }
    // These two lines replace what the loop stored for items 1 and 2, so they have to come after
    // it.
    d.itemPos[1] = {-0.0f, std::numeric_limits<float>::denorm_min(), FLT_MAX};
    // 16777217 is 2^24 + 1, which a float cannot hold; the literal is already 16777216 when it is
    // stored.
    d.itemPos[2] = {-FLT_MAX, FLT_MIN, 16777217.0f};
    for (int i = 0; i < 32; ++i) d.isSc[i] = i % 4 == 2;
    d.before_cameraXpos = -1700.0f;
    d.before_cameraYpos = 0.3f;
    for (int i = 0; i < 18; ++i) d.isClear_m[i] = i % 2 == 0;
    d.isKyukeiKey = true;
    d.is500yen = false;
    d.isRedTrain = false;
    d.isGreenTrain = true;
    d.isGreenSealed = true;
    d.isGreenSealed_Comp = false;
    d.isGreenSealed_Key = true;
    for (int i = 0; i < 68; ++i) d.isRewardCheck[i] = i % 7 == 3;
    return d;
}

// operator== calls -0 and 0 equal; a save must give back the very same bits.
bool sameBits(const GameData& a, const GameData& b) {
    // The comparison works on the bytes of whole arrays, so 0.0 and -0.0 differ here. The flags
    // not named below have no such second form of zero and are left to the closing a == b.
    auto same = [](const auto& x, const auto& y) { return std::memcmp(&x, &y, sizeof x) == 0; };
    return same(a.isFull, b.isFull) && same(a.getImage, b.getImage) &&
           same(a.AfterUseImage, b.AfterUseImage) && same(a.itemPos, b.itemPos) && same(a.isSc, b.isSc) &&
           same(a.before_cameraXpos, b.before_cameraXpos) && same(a.before_cameraYpos, b.before_cameraYpos) &&
           same(a.isClear_m, b.isClear_m) && a == b;
}

std::string serialized(const GameData& d) {
    // Starts from an empty string for each call; that the writer also replaces old content is
    // checked separately in FreshRecordIsOneLineInTableOrder.
    std::string out;
    serializeGameData(d, out);
    return out;
}

std::string key(const char* prefix, int i, bool threeDigits) {
    // Room for seven digits and the terminator. The indices used here stay below 100, so nothing
    // is cut: 7 gives "007" with threeDigits and "7" without.
    char number[8];
    std::snprintf(number, sizeof number, threeDigits ? "%03d" : "%d", i);
    return prefix + std::string(number);
}

// The families of the record, each with its first position in the file (1-based) and a way to set its
// n-th member directly, so the table's locations are checked against the real members.
struct Family {
    // Must equal the previous family's first plus its count, for example 49 + 69 = 118 for
    // AfterUseImage. The position test asserts this, so a new or resized family shifts the numbers
    // of those after it.
    int first;
    const char* prefix;
    int count;
    // True for keys padded to three digits, such as isFull007; isClear_m is numbered without
    // padding, and for a family of one the value does not matter.
    bool threeDigits;
    FieldKind kind;
    // Must store the same value that EveryPositionHasItsKeyKindAndMember sends through the table:
    // true, 7 or {1, 2, 3}. A different value here fails that test even when the table is right.
    std::function<void(GameData&, int)> setDirectly;
};

const std::vector<Family>& families() {
    // Built once on the first call and kept for the whole run, so the returned reference stays
    // valid. Families of one member ignore the index they are given.
    static const std::vector<Family> list = {
        {1, "isFull", 48, true, FieldKind::Bool, [](GameData& d, int i) { d.isFull[i] = true; }},
        {49, "getImage", 69, true, FieldKind::Bool, [](GameData& d, int i) { d.getImage[i] = true; }},
        {118, "AfterUseImage", 69, true, FieldKind::Bool,
         [](GameData& d, int i) { d.AfterUseImage[i] = true; }},
        {187, "itemPos", 69, true, FieldKind::Vec3,
         [](GameData& d, int i) {
             d.itemPos[i] = {1, 2, 3};
         }},
        {256, "isSc", 32, true, FieldKind::Bool, [](GameData& d, int i) { d.isSc[i] = true; }},
        {288, "before_cameraXpos", 1, false, FieldKind::Float,
         [](GameData& d, int) { d.before_cameraXpos = 7; }},
        {289, "before_cameraYpos", 1, false, FieldKind::Float,
         [](GameData& d, int) { d.before_cameraYpos = 7; }},
        {290, "isClear_m", 18, false, FieldKind::Bool, [](GameData& d, int i) { d.isClear_m[i] = true; }},
        {308, "isKyukeiKey", 1, false, FieldKind::Bool, [](GameData& d, int) { d.isKyukeiKey = true; }},
        {309, "is500yen", 1, false, FieldKind::Bool, [](GameData& d, int) { d.is500yen = true; }},
        {310, "isRedTrain", 1, false, FieldKind::Bool, [](GameData& d, int) { d.isRedTrain = true; }},
        {311, "isGreenTrain", 1, false, FieldKind::Bool, [](GameData& d, int) { d.isGreenTrain = true; }},
        {312, "isGreenSealed", 1, false, FieldKind::Bool, [](GameData& d, int) { d.isGreenSealed = true; }},
        {313, "isGreenSealed_Comp", 1, false, FieldKind::Bool,
         [](GameData& d, int) { d.isGreenSealed_Comp = true; }},
        {314, "isGreenSealed_Key", 1, false, FieldKind::Bool,
         [](GameData& d, int) { d.isGreenSealed_Key = true; }},
        {315, "isRewardCheck", 68, true, FieldKind::Bool,
         [](GameData& d, int i) { d.isRewardCheck[i] = true; }},
    };
    return list;
}

std::string familyKey(const Family& f, int i) {
    // A family of one has no number in its key: before_cameraXpos, not before_cameraXpos0. A
    // numbered family that shrank to one member would therefore lose its suffix here.
    return f.count == 1 ? f.prefix : key(f.prefix, i, f.threeDigits);
}

// Walks the families and the table side by side, with position counting from 1 across all
// families. For each entry it checks key, kind and lookup, then sets one fresh record through the
// table and another directly and compares the two.
TEST(GameDataFields, EveryPositionHasItsKeyKindAndMember) {
    const auto& fields = saveFields();
    // 48 + 3 * 69 + 32 + 2 + 18 + 7 + 68 = 382. It has to be an ASSERT, since the loop below
    // indexes the table by position without any further check.
    ASSERT_EQ(fields.size(), 382u);
    int position = 1;
    for (const Family& f : families()) {
        ASSERT_EQ(f.first, position) << f.prefix;
        for (int i = 0; i < f.count; ++i, ++position) {
            const SaveField& field = fields[position - 1];
            const std::string expected = familyKey(f, i);
            EXPECT_EQ(field.key, expected) << "position " << position;
            EXPECT_EQ(field.kind, f.kind) << expected;
            // Compares addresses: the lookup must return the table's own entry, not an equal copy
            // or another entry with the same key.
            EXPECT_EQ(findSaveField(expected), &field) << expected;

            // Setting the field through the table must touch exactly the member of that name.
            GameData viaTable, direct;
            // None of these values is the default of its kind, so a setter that does nothing, or
            // writes to a neighbour, leaves the two records different.
            const char* value = f.kind == FieldKind::Bool    ? "true"
                                : f.kind == FieldKind::Float ? "7"
                                                             : "1,2,3";
            ASSERT_TRUE(fieldFromText(viaTable, field, value)) << expected;
            f.setDirectly(direct, i);
            EXPECT_TRUE(viaTable == direct) << expected << " is not stored in its own member";
        }
    }
    // One past the last position, 315 + 68 = 383, which shows that the families cover the table to
    // its end.
    EXPECT_EQ(position, 383);
}

// Lookup takes exact keys only. The list holds indices one past the end (isFull048, isClear_m18,
// isRewardCheck068), wrong padding both ways (isFull48, isClear_m07), a bare prefix, changed case,
// a trailing space and the empty key.
TEST(GameDataFields, LookalikeKeysAreUnknown) {
    for (const char* k : {"isFull048", "isFull48", "isFull00", "isClear_m07", "isClear_m18", "isClear_m017",
                          "itemPos", "ISFULL000", "isFull000 ", "", "x", "isRewardCheck068"})
        EXPECT_EQ(findSaveField(k), nullptr) << '"' << k << '"';
}

TEST(GameDataWriter, FreshRecordIsOneLineInTableOrder) {
    // The string is not empty on purpose: the writer must replace its content, and appending would
    // break the check of the first characters below.
    std::string text = "left over from the last save";
    serializeGameData(GameData{}, text);

    EXPECT_EQ(text.find('\n'), std::string::npos);
    // With a start position of 0, rfind can only match at the very beginning, so this is a prefix
    // test.
    EXPECT_EQ(text.rfind("{\"isFull000\":false,\"isFull001\":false,", 0), 0u) << text.substr(0, 60);
    EXPECT_TRUE(text.ends_with(",\"isRewardCheck067\":false}")) << text.substr(text.size() - 60);
    // Each part spans a border between two families or two items, where a missing comma or a wrong
    // order would show.
    for (const char* part :
         {"\"AfterUseImage068\":false,\"itemPos000\":{\"x\":0,\"y\":0,\"z\":0},\"itemPos001\"",
          "\"isSc031\":false,\"before_cameraXpos\":0,\"before_cameraYpos\":0,\"isClear_m0\":false",
          "\"isClear_m17\":false,\"isKyukeiKey\":false",
          "\"isGreenSealed_Comp\":false,\"isGreenSealed_Key\":false,\"isRewardCheck000\""})
        EXPECT_NE(text.find(part), std::string::npos) << part;

    // Keys, including the vectors' x, y, z, in exactly the order of the table.
    auto parsed = nlohmann::ordered_json::parse(text);
    // Must stop the test on a mismatch, because the loop below steps through the table with i and
    // relies on both having the same length.
    ASSERT_EQ(parsed.size(), saveFields().size());
    size_t i = 0;
    for (const auto& [k, v] : parsed.items()) {
        const SaveField& field = saveFields()[i++];
        ASSERT_EQ(k, field.key);
        if (field.kind == FieldKind::Vec3) {
            std::vector<std::string> inner;
            for (const auto& [c, _] : v.items()) inner.push_back(c);
            EXPECT_EQ(inner, (std::vector<std::string>{"x", "y", "z"})) << k;
        }
    }
}

TEST(GameDataWriter, FreshRecordReadsBackFieldByField) {
    // Starts filled, so a false or zero in the text has to overwrite a true or non-zero value
    // rather than meet a default that was already there.
    GameData loaded = variedRecord();
    LoadReport report = parseGameData(serialized(GameData{}), loaded);
    ASSERT_TRUE(report.ok) << report.error;
    EXPECT_TRUE(report.warnings.empty());
    const GameData fresh;
    // The field loop names the member that differs; sameBits() afterwards only says that something
    // does, but it also notices a negative zero.
    for (const SaveField& field : saveFields())
        EXPECT_EQ(fieldToJson(loaded, field), fieldToJson(fresh, field)) << field.key;
    EXPECT_TRUE(sameBits(loaded, fresh));
}

TEST(GameDataWriter, VariedRecordReadsBackBitForBit) {
    const GameData original = variedRecord();
    const std::string text = serialized(original);
    GameData loaded;
    LoadReport report = parseGameData(text, loaded);
    ASSERT_TRUE(report.ok) << report.error;
    EXPECT_TRUE(report.warnings.empty());
    EXPECT_TRUE(sameBits(loaded, original));
    // Negative zero is checked by name as well, since an equality test alone would let it turn
    // into 0.
    EXPECT_TRUE(std::signbit(loaded.itemPos[1].x));
    // Writing the loaded record again must give identical text, so repeated loading and saving
    // does not drift.
    EXPECT_EQ(serialized(loaded), text);
    EXPECT_NE(text.find("\"isGreenSealed_Key\":true"), std::string::npos);
    // Floats are written in a short form: 0.3f appears as 0.3 and not with the digits of its exact
    // binary value, and -1700 has no fraction or exponent.
    EXPECT_NE(text.find("\"before_cameraXpos\":-1700,\"before_cameraYpos\":0.3,"), std::string::npos);
}

TEST(GameDataWriter, LongestNumbersFitAndReadBack) {
    // Nine digits and a two-digit negative exponent: the longest text a float can need.
    const float longest = -1.00000075e-36f;
    GameData d;
    // Fills all 69 * 3 + 2 = 209 floats of the record with a number of 15 characters: sign, nine
    // digits, point and e-36. Space reckoned too small for one number or for the whole line would
    // show as cut or changed text.
    for (Vec3& p : d.itemPos) p = {longest, longest, longest};
    d.before_cameraXpos = d.before_cameraYpos = longest;
    const std::string text = serialized(d);
    EXPECT_NE(text.find("\"before_cameraXpos\":-1.00000075e-36,"), std::string::npos);
    GameData loaded;
    ASSERT_TRUE(parseGameData(text, loaded).ok);
    EXPECT_TRUE(sameBits(loaded, d));
}

// JSON has no form for NaN or the infinities. The writer puts 0 in their place so that the file
// stays loadable, which means such a value does not survive a save.
TEST(GameDataWriter, ValuesJsonCannotCarryAreWrittenAsZero) {
    GameData d;
    d.itemPos[3] = {std::nanf(""), std::numeric_limits<float>::infinity(),
                    -std::numeric_limits<float>::infinity()};
    d.before_cameraYpos = std::nanf("");
    const std::string text = serialized(d);
    EXPECT_NE(text.find("\"itemPos003\":{\"x\":0,\"y\":0,\"z\":0}"), std::string::npos);
    EXPECT_NE(text.find("\"before_cameraYpos\":0,"), std::string::npos);
    GameData loaded;
    ASSERT_TRUE(parseGameData(text, loaded).ok);
    EXPECT_TRUE(loaded == GameData{});
    // fieldToJson() follows the same rule as the text writer. The integer zeros here match
    // floating zeros, since the JSON library compares numbers by value across its number types.
    EXPECT_EQ(fieldToJson(d, *findSaveField("itemPos003")), (nlohmann::json{{"x", 0}, {"y", 0}, {"z", 0}}));
}

TEST(GameDataReader, AcceptsEveryJsonNumberForm) {
    // Each form is tried as a plain float and as x and z of the last vector, with a fixed y
    // between them. Where a float cannot hold the number, the nearest one is expected: 16777217
    // gives 16777216, 2^64 - 1 gives 2^64, and 1e-50 gives 0.
    struct Case {
        const char* text;
        float expected;
    } cases[] = {{"1700", 1700},
                 {"-1.7e3", -1700},
                 {"-1700.0", -1700},
                 {"17E2", 1700},
                 {"1.7e+3", 1700},
                 {"170000e-2", 1700},
                 {"0.5", 0.5f},
                 {"-0.0", -0.0f},
                 {"16777217", 16777216},
                 {"3.4028235e+38", FLT_MAX},
                 {"-3.4028235e38", -FLT_MAX},
                 {"18446744073709551615", 18446744073709551616.0f},
                 {"1e-50", 0}};
    for (const Case& c : cases) {
        const std::string text = std::string("{\"before_cameraYpos\":") + c.text +
                                 ",\"itemPos068\":{\"x\":" + c.text + ",\"y\":1,\"z\":" + c.text + "}}";
        GameData d;
        LoadReport report = parseGameData(text, d);
        ASSERT_TRUE(report.ok) << c.text << ": " << report.error;
        EXPECT_TRUE(report.warnings.empty()) << c.text;
        // Compares bits so that "-0.0" must keep its sign; the vector check below uses plain
        // equality, where the sign of a zero does not count.
        EXPECT_EQ(std::bit_cast<uint32_t>(d.before_cameraYpos), std::bit_cast<uint32_t>(c.expected))
            << c.text;
        EXPECT_EQ(d.itemPos[68], (Vec3{c.expected, 1, c.expected})) << c.text;
    }
}

TEST(GameDataReader, MissingKeysKeepTheirDefaults) {
    // Written before the answers and the last story flag existed.
    GameData d = variedRecord();
    LoadReport report =
        parseGameData(R"({"isFull002":true,"itemPos004":{"x":1.5,"y":-2,"z":0},"isClear_m17":true})", d);
    ASSERT_TRUE(report.ok) << report.error;
    EXPECT_TRUE(report.warnings.empty());
    GameData expected;
    expected.isFull[2] = true;
    expected.itemPos[4] = {1.5f, -2, 0};
    expected.isClear_m[17] = true;
    EXPECT_TRUE(d == expected);
}

// Text of length zero counts as a record without members and loads as all defaults. Text of
// nothing but whitespace is different: TextThatIsNotAJsonObjectFails expects " \n" to be an error.
TEST(GameDataReader, EmptyTextHasNoMembers) {
    for (const char* text : {"", "{}", " { } "}) {
        GameData d = variedRecord();
        LoadReport report = parseGameData(text, d);
        EXPECT_TRUE(report.ok) << '"' << text << "\": " << report.error;
        EXPECT_TRUE(d == GameData{}) << '"' << text << '"';
    }
}

TEST(GameDataReader, UnknownKeysOfAnyShapeAreIgnored) {
    // Field names inside unknown members, or inside a vector, must not reach the record.
    std::string deep(5000, '[');
    deep += std::string(5000, ']');
    const std::string text =
        R"({"isFull000":true,"someNewFlag":true,"label":"x","nothing":null,)"
        R"("nested":{"isFull001":true,"more":{"getImage000":true,"list":[1,{"isSc000":true}]}},)"
        R"("list":[{"isFull002":true},[[["isFull003"]]]],)"
        R"("itemPos000":{"x":1,"w":{"isFull004":true,"y":9},"y":2,"extra":[3],"z":3},)"
        R"("deep":)" +
        deep + R"(,"isFull047":true})";
    GameData d;
    LoadReport report = parseGameData(text, d);
    ASSERT_TRUE(report.ok) << report.error;
    // front() is only evaluated when the expectation fails, and then there is at least one warning
    // to show.
    EXPECT_TRUE(report.warnings.empty()) << report.warnings.front();
    GameData expected;
    expected.isFull[0] = true;
    expected.isFull[47] = true;
    expected.itemPos[0] = {1, 2, 3};
    EXPECT_TRUE(d == expected);
}

// A value that does not fit its field costs that field only: the load still succeeds, gives one
// warning that names the key, and leaves the default. A vector is taken whole or not at all, so
// {"x":1,"y":2} without z leaves all three at 0 rather than storing x and y.
TEST(GameDataReader, MemberOfTheWrongTypeKeepsItsDefault) {
    // A one and 400 zeros, or 1e400 written out. A double ends near 1.8e308, so this is out of
    // range without any exponent in the text.
    const std::string digits401 = "1" + std::string(400, '0');
    struct Case {
        const char* key;
        std::string value;
    } cases[] = {
        {"isFull000", "1"},
        {"isFull000", "\"true\""},
        {"isFull000", "null"},
        {"isFull000", "{\"value\":true}"},
        {"isFull000", "[true]"},
        {"before_cameraXpos", "\"5\""},
        {"before_cameraXpos", "true"},
        {"before_cameraXpos", "[1]"},
        {"before_cameraXpos", "{\"x\":1}"},
        {"before_cameraXpos", "1e39"},
        {"before_cameraXpos", "3.4028236e38"},
        // Beyond double range, where the JSON parser itself gives up.
        {"before_cameraXpos", "1e309"},
        {"before_cameraXpos", "-1.5e99999999999999999999"},
        {"before_cameraXpos", digits401},
        {"before_cameraXpos", "-" + digits401 + ".5e2"},
        {"itemPos000", "{\"x\":1e309,\"y\":0,\"z\":0}"},
        {"itemPos000", "{\"x\":0,\"y\":-" + digits401 + ",\"z\":0}"},
        {"itemPos000", "5"},
        {"itemPos000", "[1,2,3]"},
        {"itemPos000", "{\"x\":1,\"y\":2}"},
        {"itemPos000", "{\"x\":\"1\",\"y\":2,\"z\":3}"},
        {"itemPos000", "{\"x\":1,\"y\":{\"v\":2},\"z\":3}"},
        {"itemPos000", "{\"x\":1,\"y\":2,\"z\":[3]}"},
        {"itemPos000", "{\"x\":1,\"y\":2,\"z\":-1e39}"},
        {"itemPos000", "true"},
    };
    for (const Case& c : cases) {
        // The good members around the bad one still load.
        const std::string text = std::string("{\"isFull001\":true,\"") + c.key + "\":" + c.value +
                                 ",\"itemPos001\":{\"x\":4,\"y\":5,\"z\":6}}";
        SCOPED_TRACE(text.substr(0, 100));
        GameData d;
        LoadReport report = parseGameData(text, d);
        ASSERT_TRUE(report.ok) << text << ": " << report.error;
        ASSERT_EQ(report.warnings.size(), 1u) << text;
        // The wording is left open here and only the key is required;
        // NumbersBeyondDoubleRangeCostOnlyTheirOwnMember checks full messages.
        EXPECT_NE(report.warnings[0].find(c.key), std::string::npos) << report.warnings[0];
        GameData expected;
        expected.isFull[1] = true;
        expected.itemPos[1] = {4, 5, 6};
        EXPECT_TRUE(d == expected) << text;
    }
}

// Broken JSON and sound JSON whose top level is not an object both fail as a whole. Unlike a
// member of the wrong type, which costs only itself, such a failure gives an error text and a
// record of defaults, whatever was read before the damage and whatever the record held before the
// call.
TEST(GameDataReader, TextThatIsNotAJsonObjectFails) {
    const std::string whole = serialized(variedRecord());
    const std::string cases[] = {
        whole.substr(0, whole.size() / 2),
        whole.substr(0, whole.size() - 1),
        "player progress",
        whole + "x",
        R"({"isFull000":true}{"isFull001":true})",
        R"([{"isFull000":true}])",
        "[]",
        "42",
        "\"text\"",
        "null",
        " \n",
        R"({"isFull000":true,})",
        R"({"isFull000":tru})",
    };
    for (const std::string& text : cases) {
        GameData d = variedRecord();
        LoadReport report = parseGameData(text, d);
        EXPECT_FALSE(report.ok) << text.substr(0, 80);
        EXPECT_FALSE(report.error.empty()) << text.substr(0, 80);
        // Members met before the damage do not count.
        EXPECT_TRUE(d == GameData{}) << text.substr(0, 80);
    }
}

// The JSON parser stops at the first number beyond double range; the reader must still take every other
// member, say which member lost what, and report damage later in the file where it really is.
TEST(GameDataReader, NumbersBeyondDoubleRangeCostOnlyTheirOwnMember) {
    const std::string huge = std::string(401, '9');
    const std::string text =
        "{\"unknown\":1e309,\"nested\":[-1e400,{\"deep\":[" + huge + "]}],\"before_cameraXpos\":" + huge +
        ",\"isFull000\":true,\"itemPos005\":{\"x\":1e999,"
        "\"y\":1,\"z\":2},\"before_cameraYpos\":-1700,\"itemPos006\":{\"x\":1e-999,\"y\":1e38,"
        "\"z\":-3},\"isClear_m17\":true}";
    GameData d;
    LoadReport report = parseGameData(text, d);
    ASSERT_TRUE(report.ok) << report.error;
    ASSERT_EQ(report.warnings.size(), 2u);
    // The number is quoted, but four hundred digits would bury the line.
    EXPECT_EQ(report.warnings[0],
              "before_cameraXpos: 999999999999999999999999... (401 characters) does not fit a float; kept "
              "the default");
    EXPECT_EQ(report.warnings[1], "itemPos005: expected an object with numbers x, y and z, but x is a number "
                                  "beyond float range; kept the default");
    GameData expected;
    expected.isFull[0] = true;
    expected.before_cameraYpos = -1700;
    expected.itemPos[6] = {0, 1e38f, -3}; // far below double range reads as 0, as JSON parsers do
    expected.isClear_m[17] = true;
    EXPECT_TRUE(d == expected);

    // What the reader writes back loads as it is.
    GameData again;
    report = parseGameData(serialized(d), again);
    EXPECT_TRUE(report.ok && report.warnings.empty());
    EXPECT_TRUE(again == d);

    // Damage after such a number is still damage, reported where it is: as after a number of the same
    // length that fits.
    report = parseGameData("{\"before_cameraXpos\":1e309,\"isFull000\":tru}", d);
    // The record still holds the members of the first load here, so the next check also shows that
    // a failed load clears them.
    EXPECT_FALSE(report.ok);
    EXPECT_TRUE(d == GameData{});
    // Both texts have a number of five characters, so the damage sits at the same place and the
    // messages must be identical, position included.
    EXPECT_EQ(report.error, parseGameData("{\"before_cameraXpos\":10000,\"isFull000\":tru}", d).error);
    // The first 42 characters end with "tru"; column 43 is the closing brace, found where the e of
    // true was due.
    EXPECT_NE(report.error.find("column 43"), std::string::npos) << report.error;
    // At the top, it is a number, not an object.
    report = parseGameData("1e309", d);
    EXPECT_FALSE(report.ok);
    // The number is also beyond double range, but the complaint must be about the shape of the
    // file, not about the range.
    EXPECT_EQ(report.error, "the top level is a number, not an object");
}

// A NUL ends the text for the JSON parser, so a good save with anything after a NUL used to load, and
// the backup copied the rest along. Anything but whitespace after the closing brace is damage, and says
// where it starts.
TEST(GameDataReader, AnythingAfterTheClosingBraceIsDamage) {
    const std::string whole = serialized(variedRecord());
    // Built from a count and a character, because a string made from the literal "\0" would be
    // empty: the conversion stops at the first NUL.
    const std::string nul(1, '\0');
    // Byte positions in the messages count from 1, so the first byte after the brace is size + 1.
    // With a space and a newline before the NUL, which are allowed, it is size + 3.
    const std::string at = std::to_string(whole.size() + 1);
    struct Case {
        std::string text;
        std::string error;
    } cases[] = {
        {whole + nul + "garbage{{{",
         "unexpected data after the closing brace at byte " + at + ": a NUL byte"},
        {whole + nul, "unexpected data after the closing brace at byte " + at + ": a NUL byte"},
        {whole + " \n" + nul, "unexpected data after the closing brace at byte " +
                                  std::to_string(whole.size() + 3) + ": a NUL byte"},
        {whole + "x", "unexpected data after the closing brace at byte " + at},
        {whole + "\n{}",
         "unexpected data after the closing brace at byte " + std::to_string(whole.size() + 2)},
        {whole + "]", "unexpected data after the closing brace at byte " + at},
        // A NUL anywhere else is damage too, not the end of the file.
        {nul + whole, "unexpected NUL byte at byte 1"},
        {"{\"isFull000\":true," + nul + "\"isFull001\":true}", "unexpected NUL byte at byte 19"},
        {"{\"isFull000\":true" + nul + "}", "unexpected NUL byte at byte 18"},
        {"{\"isFull000\":tr" + nul + "ue}", "unexpected NUL byte at byte 16"},
        {"{\"isFull000\":1" + nul + "5}", "unexpected NUL byte at byte 15"},
        {"{\"isFull" + nul + "000\":true}", "control character U+0000"},
        {"{\"label\":\"a" + nul + "b\",\"isFull000\":true}", "control character U+0000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        GameData d = variedRecord();
        LoadReport report = parseGameData(c.text, d);
        EXPECT_FALSE(report.ok);
        EXPECT_NE(report.error.find(c.error), std::string::npos) << report.error;
        EXPECT_TRUE(report.warnings.empty());
        EXPECT_TRUE(d == GameData{});
    }
    // Whitespace is not data: a hand-edited save ending in a newline loads.
    for (const std::string& text : {whole + "\n", whole + " \r\n\t"}) {
        GameData d;
        LoadReport report = parseGameData(text, d);
        EXPECT_TRUE(report.ok) << report.error;
        EXPECT_TRUE(sameBits(d, variedRecord()));
    }
}

// The damaged save fixtures each fail, with the reason a player reading the log would need.
TEST(GameDataReader, DamagedSaveFixturesFailForTheirReason) {
    struct Case {
        const char* file;
        const char* error;
    } cases[] = {
        {"truncated.txt", "invalid literal; last read: '\"isFull002\":tr'"},
        {"not_json.txt", "invalid literal"},
        {"array_top.txt", "the top level is an array, not an object"},
        {"trailing_garbage.txt", "unexpected data after the closing brace at byte 37"},
        {"trailing_nul.txt", "unexpected data after the closing brace at byte 37: a NUL byte"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Binary mode keeps line ends and NUL bytes as they are in the file; the byte positions
        // expected above depend on that.
        std::ifstream in(std::string(TERMINUS_FIXTURES_DIR) + "/saves/" + c.file, std::ios::binary);
        ASSERT_TRUE(in);
        // istreambuf_iterator copies raw characters without skipping whitespace. The extra
        // parentheses around the first argument keep the line from being read as a function
        // declaration.
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        GameData d;
        LoadReport report = parseGameData(text, d);
        EXPECT_FALSE(report.ok);
        EXPECT_NE(report.error.find(c.error), std::string::npos) << report.error;
    }
}

// A record as the game leaves it: items 002, 005 and 007 held on slots 0 to 2; item 001 used up from
// slot 0 and item 009 from slot 3, each keeping that place; item 004 parked by a new game and item 003
// never placed.
GameData itemBoxRecord() {
    const Vec3 slot[] = {
        {-5.775f, -11.775f, 0}, {-4.125f, -11.775f, 0}, {-2.475f, -11.775f, 0}, {-0.825f, -11.775f, 0}};
    GameData d;
    for (int s = 0; s < 3; ++s) d.isFull[s] = true;
    // Items 2 and 1 share slot 0, which is the evidence that one of them was used up. Item 9 is
    // alone on slot 3, so only the number of slot flags can tell that it is no longer held.
    for (auto [item, place] : {std::pair{2, 0}, {5, 1}, {7, 2}, {1, 0}, {9, 3}}) {
        d.getImage[item] = true;
        d.itemPos[item] = slot[place];
    }
    // An item counts as held when its getImage is set and its AfterUseImage is not. That leaves 2,
    // 5 and 7, matching the three slot flags set above.
    d.AfterUseImage[1] = d.AfterUseImage[9] = true;
    // Off the item strip and without getImage, so this place must not be taken as a sign that item
    // 4 was ever picked up.
    d.itemPos[4] = {-1500, 0, 0};
    d.isClear_m[2] = true;
    return d;
}

// Members of the item box that lose their value are rebuilt from what the file still says, so that the
// box is one the game could have left, and each rebuilt member says from what. Only evidence decides: an
// item in doubt stays as it loaded.
TEST(GameDataReader, ALostItemBoxMemberIsRebuiltFromTheRest) {
    const std::string full = "slot flags count 3 items in the box";
    struct Case {
        // Keys whose values are made unreadable before the load; several at once show which
        // evidence is left when one member can no longer vouch for another.
        std::vector<const char*> lost;
        // Left empty when the rebuilt record should equal itemBoxRecord() again.
        std::function<void(GameData&)> differs; // from itemBoxRecord() after the load
        std::vector<std::string> rebuilt;       // the warnings besides those of the lost members
    } cases[] = {
        {{"isFull001"},
         {},
         {"isFull001: rebuilt as true, since 3 items are held and the box is packed from slot 0"}},
        {{"isFull003"}, {}, {}},
        {{"getImage001"}, {}, {"getImage001: rebuilt as true, since item 001 was used up"}},
        {{"getImage005"}, {}, {"getImage005: rebuilt as true, since its icon has a place on the item strip"}},
        {{"getImage004"}, {}, {}},
        {{"getImage003"}, {}, {}},
        {{"AfterUseImage001"},
         {},
         {"AfterUseImage001: rebuilt as true, since its icon's place is that of item 002, which is held"}},
        {{"AfterUseImage009"},
         {},
         {"AfterUseImage009: rebuilt as true, since the " + full + ", fewer than would be held otherwise"}},
        // Without the slot flags nothing says that item 009 was used: it is back in the box, on slot 3.
        {{"AfterUseImage009", "isFull000"},
         [](GameData& d) {
             d.AfterUseImage[9] = false;
             d.isFull[3] = true;
         },
         {"isFull000: rebuilt as true, since 4 items are held and the box is packed from slot 0",
          "isFull003: rebuilt as true, since 4 items are held and the box is packed from slot 0"}},
        {{"itemPos005"},
         [](GameData& d) { d.itemPos[5] = kPlaceLost; },
         {"itemPos005: item 005 is held, so it goes back on a free slot of the item box"}},
        {{"itemPos004"}, [](GameData& d) { d.itemPos[4] = {}; }, {}},
        {{"getImage005", "itemPos005"},
         [](GameData& d) { d.itemPos[5] = kPlaceLost; },
         {"getImage005: rebuilt as true, since the " + full + ", more than are held without it",
          "itemPos005: item 005 is held, so it goes back on a free slot of the item box"}},
    };
    const std::string whole = serialized(itemBoxRecord());
    for (const Case& c : cases) {
        std::string text = whole, trace;
        for (const char* key : c.lost) {
            const SaveField& field = *findSaveField(key);
            // Lands on the first character of the value, which requires jsonKey to run through the
            // colon. The value is then swapped for a string, a wrong type for each kind of field,
            // and the rest of the text stays valid JSON.
            const std::size_t at = text.find(field.jsonKey) + field.jsonKey.size();
            const std::size_t end =
                field.kind == FieldKind::Vec3 ? text.find('}', at) + 1 : text.find_first_of(",}", at);
            text.replace(at, end - at, "\"lost\"");
            trace += std::string(key) + " ";
        }
        SCOPED_TRACE(trace);
        GameData d;
        LoadReport report = parseGameData(text, d);
        ASSERT_TRUE(report.ok) << report.error;
        std::vector<std::string> rebuilt;
        for (const std::string& w : report.warnings)
            if (!w.ends_with("kept the default")) rebuilt.push_back(w);
        EXPECT_EQ(report.warnings.size() - rebuilt.size(), c.lost.size());
        EXPECT_EQ(rebuilt, c.rebuilt);
        GameData expected = itemBoxRecord();
        if (c.differs) c.differs(expected);
        EXPECT_TRUE(d == expected);
    }

    // A member that loads from a later copy of its key is not lost; a well-typed record is never touched,
    // even one the game would not write.
    GameData d;
    std::string twice = whole;
    // Inserted before the final brace, so the good copies come first and the bad ones after them.
    // Both bad copies are warned about, but the values already loaded stay and no rebuild takes
    // place.
    twice.insert(twice.size() - 1, ",\"isFull001\":1,\"getImage005\":null");
    EXPECT_EQ(parseGameData(twice, d).warnings.size(), 2u);
    EXPECT_TRUE(d == itemBoxRecord());
    GameData odd = itemBoxRecord();
    // These two contradict the rest of the box, with an empty slot 0 under packed items and an
    // item on the strip that was never picked up. Both loaded with the right type, so they must
    // stay as written.
    odd.isFull[0] = false;
    odd.getImage[5] = false;
    LoadReport report = parseGameData(serialized(odd) + " ", d);
    EXPECT_TRUE(report.ok && report.warnings.empty());
    EXPECT_TRUE(d == odd);
}

// fieldFromText() takes a whole value or none. Spaces around numbers are allowed, but "12.5x", an
// empty part as in "1,,3", a fourth number, nan, inf and numbers beyond float range are refused,
// and the record then stays at its defaults. For flags only lower-case true and false count.
TEST(GameDataText, SetValuesFromTheDriver) {
    struct Case {
        const char* key;
        const char* text;
        bool ok;
        nlohmann::json expected; // the field afterwards
    } cases[] = {
        {"isSc005", "true", true, true},
        {"isSc005", "false", true, false},
        {"isSc005", "TRUE", false, false},
        {"isSc005", "1", false, false},
        {"isSc005", "", false, false},
        {"before_cameraXpos", "-1.7e3", true, -1700.0},
        {"before_cameraXpos", " 12.5 ", true, 12.5},
        {"before_cameraXpos", "17E2", true, 1700.0},
        {"before_cameraXpos", "12.5x", false, 0},
        {"before_cameraXpos", "nan", false, 0},
        {"before_cameraXpos", "inf", false, 0},
        {"before_cameraXpos", "1e39", false, 0},
        {"before_cameraXpos", "", false, 0},
        {"itemPos010", "1,-2.5,3e1", true, {{"x", 1.0}, {"y", -2.5}, {"z", 30.0}}},
        {"itemPos010", "1, 2, 3", true, {{"x", 1.0}, {"y", 2.0}, {"z", 3.0}}},
        {"itemPos010", "1,2", false, {{"x", 0}, {"y", 0}, {"z", 0}}},
        {"itemPos010", "1,2,3,4", false, {{"x", 0}, {"y", 0}, {"z", 0}}},
        {"itemPos010", "1,,3", false, {{"x", 0}, {"y", 0}, {"z", 0}}},
        {"itemPos010", "a,b,c", false, {{"x", 0}, {"y", 0}, {"z", 0}}},
    };
    for (const Case& c : cases) {
        GameData d;
        const SaveField* field = findSaveField(c.key);
        ASSERT_NE(field, nullptr) << c.key;
        EXPECT_EQ(fieldFromText(d, *field, c.text), c.ok) << c.key << " " << c.text;
        EXPECT_EQ(fieldToJson(d, *field), c.expected) << c.key << " " << c.text;
        if (!c.ok) {
            EXPECT_TRUE(d == GameData{}) << c.key << " " << c.text;
        }
    }
}

// First copies a filled record field by field through JSON values, which must lose no bit, then
// offers single values to a copy of it. Starting from filled content shows whether a refused value
// resets the field or leaves it alone.
TEST(GameDataJson, ValuesGoBothWaysAndWrongTypesChangeNothing) {
    const GameData original = variedRecord();
    GameData copy;
    for (const SaveField& field : saveFields()) {
        nlohmann::json value = fieldToJson(original, field);
        ASSERT_TRUE(fieldFromJson(copy, field, value)) << field.key << " " << value;
    }
    EXPECT_TRUE(sameBits(copy, original));

    struct Case {
        const char* key;
        nlohmann::json value;
        bool ok;
    } cases[] = {
        {"isFull000", 1, false},
        {"isFull000", "true", false},
        {"before_cameraYpos", 17, true},
        {"before_cameraYpos", 17u, true},
        {"before_cameraYpos", "17", false},
        {"before_cameraYpos", 1e39, false},
        {"before_cameraYpos", nullptr, false},
        {"itemPos000", {{"x", 1}, {"y", 2}, {"z", 3}, {"w", 4}}, true},
        {"itemPos000", {{"x", 1}, {"y", 2}}, false},
        {"itemPos000", {{"x", 1}, {"y", true}, {"z", 3}}, false},
        {"itemPos000", nlohmann::json::array({1, 2, 3}), false},
    };
    for (const Case& c : cases) {
        GameData d = original;
        EXPECT_EQ(fieldFromJson(d, *findSaveField(c.key), c.value), c.ok) << c.key << " " << c.value;
        if (!c.ok) {
            EXPECT_TRUE(sameBits(d, original)) << c.key << " " << c.value;
        }
    }
}

} // namespace
} // namespace terminus
