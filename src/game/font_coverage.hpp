#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace terminus {
class Scene;
}

namespace terminus::font_coverage {

// The fonts the front ends draw with, first choice first: the signage face, then the fallback that the
// text renderer turns to for a character the first lacks.
inline constexpr const char* kSignageFont = "/usr/share/fonts/opentype/allerta/allerta_medium.otf";
inline constexpr const char* kFallbackFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The characters a TrueType or OpenType font maps to a glyph, read from its cmap table (formats 4 and
// 12, the Unicode ones every current font carries), as sorted closed ranges.
class Coverage {
public:
    // Empty, with `error` set, when the bytes are not a font with a Unicode cmap.
    static Coverage fromBytes(std::string_view font);
    static Coverage fromFile(const std::string& path);

    bool has(char32_t c) const;
    bool ok() const { return error.empty(); }
    std::string error;

private:
    std::vector<std::pair<char32_t, char32_t>> ranges_;
};

// What the text renderer needs to lay words out: each character's advance and the distance between lines,
// in units of the font size, read from the font's cmap, head, hhea and hmtx tables.
class Metrics {
public:
    // Empty, with `error` set, when the bytes lack one of those tables.
    static Metrics fromBytes(std::string_view font);
    static Metrics fromFile(const std::string& path);

    bool ok() const { return error.empty(); }
    bool has(char32_t c) const { return glyph(c) != 0; }
    // The advance of the character (of the missing glyph when the font lacks it), in ems.
    float advance(char32_t c) const;
    // Ascent, descent and line gap, in ems: what the renderer steps from one line to the next.
    float lineSkip() const { return lineSkip_; }
    std::string error;

private:
    uint32_t glyph(char32_t c) const;
    std::vector<std::pair<char32_t, uint32_t>> glyphs_; // sorted by character
    std::vector<float> advances_;                       // by glyph, in ems
    float lineSkip_ = 1.2f;
};

// The code points of UTF-8 text; a malformed byte becomes U+FFFD.
std::vector<char32_t> decodeUtf8(std::string_view text);

// Every character of every text= in the scene that none of the fonts has, as "FILE:LINE: NAME: what".
// Line breaks and the other controls are not drawn and need no glyph.
void checkTexts(const Scene& scene, const std::vector<Coverage>& fonts, std::vector<std::string>& errors);

} // namespace terminus::font_coverage
