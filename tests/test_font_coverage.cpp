// The glyph check of `terminus check`: the cmap reader and the UTF-8 decoder it stands on.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game/font_coverage.hpp"

using terminus::font_coverage::Coverage;
using terminus::font_coverage::decodeUtf8;

namespace {

void put16(std::string& s, uint32_t v) {
    s += char(v >> 8 & 0xFF);
    s += char(v & 0xFF);
}
void put32(std::string& s, uint32_t v) {
    put16(s, v >> 16);
    put16(s, v & 0xFFFF);
}

// A font of one table, cmap, holding the given subtable for the Windows Unicode platform.
std::string fontWith(const std::string& subtable, uint32_t encoding) {
    std::string cmap;
    put16(cmap, 0), put16(cmap, 1), put16(cmap, 3), put16(cmap, encoding), put32(cmap, 12);
    cmap += subtable;
    std::string f;
    put32(f, 0x00010000), put16(f, 1), put16(f, 16), put16(f, 0), put16(f, 0);
    f += "cmap";
    put32(f, 0), put32(f, 12 + 16), put32(f, uint32_t(cmap.size()));
    return f + cmap;
}

// Format 4: 'A' to 'Z' by a delta, 'a' to 'c' through the glyph array with 'b' missing, and the end mark.
std::string format4() {
    std::string s;
    put16(s, 4), put16(s, 0), put16(s, 0), put16(s, 6), put16(s, 0), put16(s, 0), put16(s, 0);
    put16(s, 'Z'), put16(s, 'c'), put16(s, 0xFFFF);                  // ends
    put16(s, 0);                                                     // reserved
    put16(s, 'A'), put16(s, 'a'), put16(s, 0xFFFF);                  // starts
    put16(s, uint32_t(-'A' + 1) & 0xFFFF), put16(s, 0), put16(s, 1); // deltas
    put16(s, 0), put16(s, 4), put16(s, 0);   // range offsets: the second points past the third, at the array
    put16(s, 30), put16(s, 0), put16(s, 32); // glyphs of 'a', 'b' (none), 'c'
    return s;
}

std::string format12() {
    std::string s;
    put16(s, 12), put16(s, 0), put32(s, 0), put32(s, 0), put32(s, 1);
    put32(s, 0x1F600), put32(s, 0x1F602), put32(s, 5);
    return s;
}

} // namespace

TEST(FontCoverage, TheCmapSaysWhichCharactersHaveAGlyph) {
    Coverage bmp = Coverage::fromBytes(fontWith(format4(), 1));
    ASSERT_TRUE(bmp.ok()) << bmp.error;
    Coverage full = Coverage::fromBytes(fontWith(format12(), 10));
    ASSERT_TRUE(full.ok()) << full.error;
    struct Row {
        const Coverage& font;
        char32_t c;
        bool has;
    };
    const Row rows[] = {
        {bmp, U'A', true},
        {bmp, U'M', true},
        {bmp, U'Z', true},
        {bmp, U'@', false},
        {bmp, U'[', false},
        {bmp, U'a', true},
        {bmp, U'b', false},
        {bmp, U'c', true},
        {bmp, U'd', false},
        {bmp, U'\u7530', false},
        {full, U'\U0001F600', true},
        {full, U'\U0001F602', true},
        {full, U'\U0001F603', false},
        {full, U'A', false},
    };
    for (const Row& r : rows) EXPECT_EQ(r.font.has(r.c), r.has) << "U+" << std::hex << uint32_t(r.c);
}

TEST(FontCoverage, WhatIsNoFontIsAnError) {
    EXPECT_FALSE(Coverage::fromBytes("").ok());
    EXPECT_FALSE(Coverage::fromBytes(std::string(40, '\0')).ok());
    EXPECT_FALSE(Coverage::fromFile("/nonexistent/font.ttf").ok());
}

TEST(FontCoverage, Utf8DecodesToCodePoints) {
    struct Row {
        std::string text;
        std::vector<char32_t> points;
    };
    const std::vector<Row> rows = {
        {"A\n", {U'A', U'\n'}},
        {"\xc3\xa9", {U'\u00e9'}},             // é
        {"\xe7\x94\xb0", {U'\u7530'}},         // 田
        {"\xf0\x9f\x98\x80", {U'\U0001F600'}}, // an emoji
        {"\xe7\x94", {U'\uFFFD', U'\uFFFD'}},  // cut short
        {"\x80"
         "A",
         {U'\uFFFD', U'A'}}, // a stray continuation byte
    };
    for (const Row& r : rows) EXPECT_EQ(decodeUtf8(r.text), r.points) << r.text;
}

// The real fallback font, where it is installed: it draws Latin text and the punctuation the game uses,
// and not the kanji the rest room's card once showed.
TEST(FontCoverage, TheFallbackFontHasLatinButNoKanji) {
    if (!std::filesystem::exists(terminus::font_coverage::kFallbackFont))
        GTEST_SKIP() << "no DejaVu Sans here";
    Coverage dejavu = Coverage::fromFile(terminus::font_coverage::kFallbackFont);
    ASSERT_TRUE(dejavu.ok()) << dejavu.error;
    for (char32_t c : {U'A', U'z', U'0', U'\u00e9', U'\u00b7', U'\u2014', U'\u2190', U'\u25b2'})
        EXPECT_TRUE(dejavu.has(c)) << "U+" << std::hex << uint32_t(c);
    for (char32_t c : {U'\u7530', U'\u53e3', U'\u54c1', U'\u56de'})
        EXPECT_FALSE(dejavu.has(c)) << "U+" << std::hex << uint32_t(c);
}
