/*
 * Parses font bytes into lookup tables and uses them to find text that the fonts cannot draw.
 * Coverage and Metrics both walk the font's table directory to the cmap and share the choice of
 * subtable and the format 4 reader; Coverage keeps character ranges, while Metrics keeps a glyph
 * for each character and the advance widths. Both sort what they collected, because their lookups
 * are binary searches. Failures are reported through the error string of the returned object.
 * checkTexts decodes each object's text to code points and asks every Coverage about them.
 */
#include "game/font_coverage.hpp"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/scene.hpp"

namespace terminus::font_coverage {

namespace {

// Fonts store their numbers big-endian.
struct Reader {
    std::string_view bytes;
    // Compares by subtraction, since at + n could wrap round for a huge offset read from the font.
    bool fits(size_t at, size_t n) const { return at <= bytes.size() && n <= bytes.size() - at; }
    // Reading past the end gives 0, so callers can follow offsets from a damaged font and test the
    // result afterwards.
    uint32_t u16(size_t at) const {
        return fits(at, 2) ? uint32_t(uint8_t(bytes[at])) << 8 | uint8_t(bytes[at + 1]) : 0;
    }
    uint32_t u32(size_t at) const { return u16(at) << 16 | u16(at + 2); }
};

// The best Unicode subtable of a cmap: a full-range one (format 12) before a BMP one (format 4); format 0
// when there is neither.
struct Subtable {
    size_t at = 0;
    uint32_t format = 0;
};

Subtable unicodeSubtable(const Reader& r, size_t cmap) {
    Subtable best;
    for (uint32_t i = 0, n = r.u16(cmap + 2); i < n; ++i) {
        // Encoding records are 8 bytes each, after a 4-byte cmap header; the offset in a record
        // counts from the start of the cmap.
        size_t rec = cmap + 4 + 8 * size_t(i);
        uint32_t platform = r.u16(rec), encoding = r.u16(rec + 2);
        bool unicode = platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
        if (!unicode) continue;
        size_t sub = cmap + r.u32(rec + 4);
        uint32_t format = r.u16(sub);
        // The strict comparison keeps the first subtable when two have the same format.
        if ((format == 12 || format == 4) && format > best.format) best = {sub, format};
    }
    return best;
}

// Every character of a format 4 subtable that reaches a real glyph, in order: a segment read through its
// glyph array may map some characters to glyph 0, the missing glyph, and those are left out.
template <class F> void eachFormat4Glyph(const Reader& r, size_t sub, F f) {
    // The font stores twice the segment count.
    uint32_t segments = r.u16(sub + 6) / 2;
    // Four parallel arrays of 16-bit values follow one another; the extra 2 skips a padding word
    // between the ends and the starts.
    size_t ends = sub + 14, starts = ends + 2 * size_t(segments) + 2, deltas = starts + 2 * size_t(segments),
           offsets = deltas + 2 * size_t(segments);
    for (uint32_t s = 0; s < segments; ++s) {
        uint32_t first = r.u16(starts + 2 * s), last = r.u16(ends + 2 * s);
        uint32_t delta = r.u16(deltas + 2 * s), offset = r.u16(offsets + 2 * s);
        // A segment starting at 0xFFFF is the terminator that closes the list and maps no real
        // character.
        if (first == 0xFFFF) continue;
        for (uint32_t ch = first; ch <= last && last >= first; ++ch) {
            uint32_t glyph = 0;
            if (offset == 0) {
                // Addition is modulo 65536, so a delta can act as a negative number: character
                // 0x41 with delta 0xFFE3 gives 0x10024, cut to glyph 0x24.
                glyph = (ch + delta) & 0xFFFF;
            } else {
                // The offset counts from the position of its own entry in the offsets array, not
                // from the start of the subtable. For segment 2, offset 8 and the fourth
                // character, the glyph is read at offsets + 4 + 8 + 6.
                glyph = r.u16(offsets + 2 * s + offset + 2 * size_t(ch - first));
                if (glyph != 0) glyph = (glyph + delta) & 0xFFFF;
            }
            if (glyph != 0) f(char32_t(ch), glyph);
        }
    }
}

} // namespace

Coverage Coverage::fromBytes(std::string_view font) {
    Coverage c;
    Reader r{font};
    if (!r.fits(0, 12)) {
        c.error = "too short for a font";
        return c;
    }
    uint32_t tables = r.u16(4);
    size_t cmap = 0;
    for (uint32_t i = 0; i < tables; ++i) {
        size_t entry = 12 + 16 * size_t(i);
        if (!r.fits(entry, 16)) break;
        if (font.substr(entry, 4) == "cmap") cmap = r.u32(entry + 8);
    }
    // Offset 0 is where the font header lies, so it can stand for a missing table.
    if (cmap == 0 || !r.fits(cmap, 4)) {
        c.error = "no cmap table";
        return c;
    }
    const Subtable best = unicodeSubtable(r, cmap);
    if (best.format == 12) {
        for (uint32_t g = 0, n = r.u32(best.at + 12); g < n; ++g) {
            size_t at = best.at + 16 + 12 * size_t(g);
            if (!r.fits(at, 12)) break;
            c.ranges_.emplace_back(char32_t(r.u32(at)), char32_t(r.u32(at + 4)));
        }
    } else if (best.format == 4) {
        eachFormat4Glyph(r, best.at, [&](char32_t ch, uint32_t) {
            // Consecutive characters extend the last range, so A, B, C become one entry instead of
            // three.
            if (!c.ranges_.empty() && c.ranges_.back().second + 1 == ch)
                c.ranges_.back().second = ch;
            else
                c.ranges_.emplace_back(ch, ch);
        });
    } else {
        c.error = "no Unicode cmap subtable of format 4 or 12";
        return c;
    }
    std::sort(c.ranges_.begin(), c.ranges_.end());
    return c;
}

namespace {

// A font file read whole and parsed by T::fromBytes; what goes wrong names the file.
template <class T> T fromFontFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        T font;
        font.error = "cannot read " + path;
        return font;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The bytes die with this function, so fromBytes must copy what it keeps and hold no view of
    // them.
    T font = T::fromBytes(bytes);
    if (!font.ok()) font.error = path + ": " + font.error;
    return font;
}

} // namespace

Coverage Coverage::fromFile(const std::string& path) {
    return fromFontFile<Coverage>(path);
}

bool Coverage::has(char32_t ch) const {
    // Finds the first range starting after ch; only the one before it can hold ch. With ranges
    // 0x20-0x7E and 0xA0-0xFF, both 0x41 and 0x80 land on the first range, and its end accepts
    // 0x41 and rejects 0x80.
    auto it =
        std::upper_bound(ranges_.begin(), ranges_.end(), std::pair<char32_t, char32_t>{ch, U'\U0010FFFF'});
    return it != ranges_.begin() && std::prev(it)->second >= ch;
}

namespace {

// The byte offset of a table, or 0 when the font has none of that tag.
size_t tableAt(const Reader& r, std::string_view tag) {
    for (uint32_t i = 0, n = r.u16(4); i < n; ++i) {
        size_t entry = 12 + 16 * size_t(i);
        if (!r.fits(entry, 16)) break;
        if (r.bytes.substr(entry, 4) == tag) return r.u32(entry + 8);
    }
    return 0;
}

// Needed for the hhea distances, where the descent is normally negative.
int16_t s16(const Reader& r, size_t at) {
    return int16_t(uint16_t(r.u16(at)));
}

} // namespace

Metrics Metrics::fromBytes(std::string_view font) {
    Metrics m;
    Reader r{font};
    const size_t cmap = r.fits(0, 12) ? tableAt(r, "cmap") : 0, head = tableAt(r, "head"),
                 hhea = tableAt(r, "hhea"), hmtx = tableAt(r, "hmtx");
    // The length checks cover the fixed offsets read from head and hhea below, so a 0 there comes
    // from the font and not from a short table.
    if (!cmap || !head || !hhea || !hmtx || !r.fits(head, 54) || !r.fits(hhea, 36)) {
        m.error = "no cmap, head, hhea or hmtx table";
        return m;
    }
    const float em = float(r.u16(head + 18));
    if (em <= 0) {
        m.error = "no units per em";
        return m;
    }
    // Subtracting the negative descent adds it: ascent 1900, descent -500, gap 0 and 2000 units
    // per em give 1.2.
    m.lineSkip_ = float(s16(r, hhea + 4) - s16(r, hhea + 6) + s16(r, hhea + 8)) / em;
    const uint32_t longMetrics = r.u16(hhea + 34);
    // Each record is 4 bytes, the advance and then a side bearing, which is not needed here. A
    // truncated table ends the list early.
    for (uint32_t g = 0; g < longMetrics && r.fits(hmtx + 4 * size_t(g), 2); ++g)
        m.advances_.push_back(float(r.u16(hmtx + 4 * size_t(g))) / em);
    // The Unicode subtable, as Coverage reads it, but keeping each character's glyph.
    const Subtable best = unicodeSubtable(r, cmap);
    if (best.format == 12) {
        for (uint32_t g = 0, n = r.u32(best.at + 12); g < n; ++g) {
            size_t at = best.at + 16 + 12 * size_t(g);
            if (!r.fits(at, 12)) break;
            const uint32_t first = r.u32(at), last = r.u32(at + 4), glyph = r.u32(at + 8);
            // The planes beyond the first hold nothing the game writes.
            for (uint32_t ch = first; ch <= last && ch <= 0xFFFF; ++ch)
                m.glyphs_.emplace_back(char32_t(ch), glyph + (ch - first));
        }
    } else if (best.format == 4) {
        eachFormat4Glyph(r, best.at, [&](char32_t ch, uint32_t glyph) { m.glyphs_.emplace_back(ch, glyph); });
    } else {
        m.error = "no Unicode cmap subtable of format 4 or 12";
        return m;
    }
    std::sort(m.glyphs_.begin(), m.glyphs_.end());
    if (m.advances_.empty()) m.error = "no horizontal metrics";
    return m;
}

Metrics Metrics::fromFile(const std::string& path) {
    return fromFontFile<Metrics>(path);
}

uint32_t Metrics::glyph(char32_t c) const {
    // Glyph 0 in the key sorts before any other entry for c, so the search lands on the first one.
    // A character not found returns 0, the missing glyph, whose width advance() then uses.
    auto it = std::lower_bound(glyphs_.begin(), glyphs_.end(), std::pair<char32_t, uint32_t>{c, 0});
    return it != glyphs_.end() && it->first == c ? it->second : 0;
}

float Metrics::advance(char32_t c) const {
    // A fallback width for a Metrics that failed to load, so layout can go on without a font.
    if (advances_.empty()) return 0.6f;
    const uint32_t g = glyph(c);
    // Glyphs past the long metrics share the last advance.
    return g < advances_.size() ? advances_[g] : advances_.back();
}

std::vector<char32_t> decodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < text.size();) {
        auto b = uint8_t(text[i]);
        // The lead byte's high bits tell how many continuation bytes follow; -1 marks a byte that
        // cannot start a character.
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + size_t(extra) >= text.size()) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 extra bytes. E2 82
        // AC starts as 2, then becomes 0x82 and finally 0x20AC.
        char32_t c = extra == 0 ? b : char32_t(b & (0x3F >> extra));
        bool good = true;
        for (int k = 1; k <= extra; ++k) {
            auto cont = uint8_t(text[i + size_t(k)]);
            if ((cont >> 6) != 2) good = false;
            c = c << 6 | (cont & 0x3F);
        }
        if (!good) {
            out.push_back(U'\uFFFD');
            // Steps over the lead byte alone, so valid characters after it survive: E2 41 42 gives
            // U+FFFD, A, B.
            ++i;
            continue;
        }
        out.push_back(c);
        i += size_t(extra) + 1;
    }
    return out;
}

void checkTexts(const Scene& scene, const std::vector<Coverage>& fonts, std::vector<std::string>& errors) {
    for (const SceneObject* o : scene.objects()) {
        if (!o->text()) continue;
        std::vector<char32_t> missing;
        for (char32_t c : decodeUtf8(*o->text())) {
            if (c < 0x20 || c == 0x7F) continue;
            bool drawn = std::any_of(fonts.begin(), fonts.end(), [c](const Coverage& f) { return f.has(c); });
            // Each missing character is listed once per object, in order of first appearance,
            // however often the text repeats it.
            if (!drawn && std::find(missing.begin(), missing.end(), c) == missing.end()) missing.push_back(c);
        }
        for (char32_t c : missing) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", unsigned(c));
            errors.push_back(o->origin() + ": " + o->name() + ": its text has " + code +
                             ", a character no font of the game has: it would show as an empty box");
        }
    }
}

} // namespace terminus::font_coverage
