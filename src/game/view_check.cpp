/*
 * Walks the objects of a scene and appends a message to the caller's list for each fault it finds
 * in their hot spots and texts. The nearest view picture at or above an object decides which view
 * it belongs to, and most rules hold only where that picture has art; whether a text fits its box
 * is checked outside such views too. Sizes are first brought to canvas units by dividing out the
 * root's scale, so one set of limits serves whatever that scale is. Hot spots are judged singly
 * and then in pairs within a view, while texts are laid out by estimate from font metrics.
 */
#include "game/view_check.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <regex>
#include <sstream>

#include "game/art_check.hpp"
#include "platform/scene.hpp"

namespace terminus::view_check {

namespace {

// Rectangles are compared with this much slack, in canvas units.
constexpr float kSlack = 0.5f;

// An object's rectangle in canvas units, relative to the root, y up.
struct Box {
    float left, bottom, right, top;
    float width() const { return right - left; }
    float height() const { return top - bottom; }
    // Boxes must share more than kSlack on both axes, so neighbours that merely touch do not
    // count. A box from 0 to 100 and one starting at 99.6 do not overlap (99.6 is not below 99.5);
    // one starting at 99 does.
    bool overlaps(const Box& o) const {
        return left < o.right - kSlack && o.left < right - kSlack && bottom < o.top - kSlack &&
               o.bottom < top - kSlack;
    }
};

const SceneObject* rootOf(const SceneObject& o) {
    const SceneObject* r = &o;
    while (r->parent()) r = r->parent();
    return r;
}

// The root's scale turns world units into canvas units.
float canvasScale(const SceneObject& o) {
    const float s = rootOf(o)->scale();
    // An object of world scale 1 under a root of scale 0.5 gets 2. A root scale of zero or less is
    // left out rather than divided by.
    return s > 0 ? o.worldScale() / s : o.worldScale();
}

Box boxOf(const SceneObject& o) {
    const float unit = rootOf(o)->scale() > 0 ? rootOf(o)->scale() : 1;
    const Vec3 c = o.worldPosition();
    const float k = canvasScale(o);
    const float w = o.size().x * k, h = o.size().y * k;
    // The world position is taken as the rectangle's centre. With a root scale of 0.5, x = 50 and
    // a width of 40 canvas units, the box runs from 80 to 120.
    return {c.x / unit - w / 2, c.y / unit - h / 2, c.x / unit + w / 2, c.y / unit + h / 2};
}

const SceneObject* viewPictureOf(const SceneObject* o) {
    // Starts at the object itself, so a picture belongs to its own view, and the nearest picture
    // wins over those farther up.
    for (; o; o = o->parent())
        if (o->viewPicture()) return o;
    return nullptr;
}

const SceneObject* drawnViewOf(const SceneObject& o) {
    const SceneObject* picture = viewPictureOf(&o);
    // If the nearest picture has no art the answer is null; the search does not go on to a picture
    // farther up.
    return picture && isDrawnView(*picture) ? picture : nullptr;
}

std::string where(const SceneObject& o) {
    return o.origin() + ": " + o.name() + ": ";
}

std::string number(float v) {
    std::ostringstream s;
    // Rounds to a tenth, so 119.96 reads as 120 in a message.
    s << std::round(v * 10) / 10;
    return s.str();
}

std::string viewName(const SceneObject& picture) {
    return "(" + number(picture.viewPicture()->x) + ", " + number(picture.viewPicture()->y) + ")";
}

std::string binding(const SceneObject& o) {
    // The binding is read unchecked: call this only for objects that have one.
    const Binding& b = *o.binding();
    return b.operation + (b.argument ? "(" + std::to_string(*b.argument) + ")" : "");
}

// The words of the text as the player reads them: line breaks as spaces, no space twice.
std::string flat(std::string_view text) {
    std::string out;
    for (char c : text) {
        const char d = c == '\n' ? ' ' : c;
        // Testing `out` also drops spaces at the start, so patterns anchored with ^ see the first
        // word.
        if (d == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += d;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// A text quoted in a message, cut short: a check names what it means, it does not copy a page.
std::string shortened(std::string text) {
    constexpr size_t kQuoted = 60;
    if (text.size() <= kQuoted) return text;
    // The limit counts bytes. Stepping back over UTF-8 continuation bytes keeps a character whole:
    // if a three-byte one starts at byte 59, the cut moves from 60 to 59.
    size_t cut = kQuoted;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return text.substr(0, cut) + "...";
}

} // namespace

bool isDrawnView(const SceneObject& picture) {
    return picture.viewPicture() && !picture.art().empty();
}

TextLayout layOut(std::string_view text, float fontSize, float boxWidth,
                  const std::vector<font_coverage::Metrics>& fonts) {
    TextLayout out;
    const std::vector<char32_t> chars = font_coverage::decodeUtf8(text);
    // The renderer draws the whole text in the first font that has every character of it.
    const font_coverage::Metrics* font = nullptr;
    for (const auto& f : fonts) {
        // Control characters are passed over, or a line break would rule out a font that has every
        // visible character.
        if (!std::ranges::any_of(chars, [&](char32_t c) { return c >= 0x20 && !f.has(c); })) {
            font = &f;
            break;
        }
    }
    // When no font has every character, the last one measures the text. With no fonts given,
    // `font` stays null and fixed fractions of the font size stand in for the widths.
    if (!font && !fonts.empty()) font = &fonts.back();
    auto width = [&](std::span<const char32_t> word) {
        float w = 0;
        for (char32_t c : word) w += font ? font->advance(c) : 0.6f;
        return w * fontSize;
    };
    const float space = font ? font->advance(U' ') * fontSize : 0.3f * fontSize;
    std::span<const char32_t> all(chars);
    // `<=` gives an empty text one line and counts the empty line after a final line break: "a\n"
    // makes two.
    for (size_t start = 0; start <= all.size();) {
        size_t end = start;
        while (end < all.size() && all[end] != U'\n') ++end;
        ++out.lines;
        float used = -1; // nothing on the line yet
        for (size_t w = start; w < end;) {
            size_t e = w;
            while (e < end && all[e] != U' ') ++e;
            // Empty between two spaces in a row, so a run of spaces is measured as one.
            if (e > w) {
                const float word = width(all.subspan(w, e - w));
                // A box width of zero or less means no limit: no word is too wide and no line
                // wraps.
                if (word > boxWidth + kSlack && boxWidth > 0 && out.brokenWord.empty()) {
                    std::u32string broken(all.begin() + long(w), all.begin() + long(e));
                    for (char32_t c : broken) {
                        // Back to UTF-8 for the message.
                        if (c < 0x80) {
                            out.brokenWord += char(c);
                        } else if (c < 0x800) {
                            out.brokenWord += char(0xC0 | (c >> 6));
                            out.brokenWord += char(0x80 | (c & 0x3F));
                        } else {
                            out.brokenWord += char(0xE0 | (c >> 12));
                            out.brokenWord += char(0x80 | ((c >> 6) & 0x3F));
                            out.brokenWord += char(0x80 | (c & 0x3F));
                        }
                    }
                }
                if (used < 0) {
                    // The first word goes on the line however wide it is. Breaking inside a word
                    // adds nothing to the line count.
                    used = word;
                } else if (boxWidth > 0 && used + space + word > boxWidth + kSlack) {
                    // In a box 100 wide with a space of 5, a word of 35 after one of 60 just fits
                    // (100), while one of 40 makes 105 and starts a new line.
                    ++out.lines;
                    used = word;
                } else {
                    used += space + word;
                }
            }
            w = e + 1;
        }
        start = end + 1;
    }
    // Taking the larger line step makes the height hold for browser and desktop alike: three lines
    // at size 30 are 108 high at 1.2, and 126 with a font that steps by 1.4.
    const float skip = std::max(kBrowserLineSkip, font ? font->lineSkip() : kBrowserLineSkip);
    out.height = float(out.lines) * skip * fontSize;
    return out;
}

void checkHotSpots(const Scene& scene, std::span<const SmallHotSpot> small, const Together& together,
                   std::vector<std::string>& errors) {
    std::map<const SceneObject*, std::vector<const SceneObject*>> byView;
    for (const SceneObject* o : scene.objects()) {
        if (!o->binding()) continue;
        const SceneObject* view = drawnViewOf(*o);
        if (!view) continue;
        // Added before the size test, so a hot spot excused for its size is still checked for
        // overlaps. The list keeps the scene's order, which the pair test below relies on.
        byView[view].push_back(o);
        const Box b = boxOf(*o);
        if (b.width() + kSlack >= kMinHotSpot && b.height() + kSlack >= kMinHotSpot) continue;
        if (std::ranges::any_of(small, [&](const SmallHotSpot& s) { return s.name == o->name(); })) continue;
        errors.push_back(where(*o) + "a hot spot of " + number(b.width()) + "x" + number(b.height()) +
                         " in the drawn view " + viewName(*view) + ", under the " + number(kMinHotSpot) +
                         " a finger finds: make it cover the whole thing it stands for");
    }
    for (const auto& [view, spots] : byView) {
        for (size_t i = 0; i < spots.size(); ++i) {
            for (size_t j = i + 1; j < spots.size(); ++j) {
                const SceneObject &a = *spots[i], &b = *spots[j];
                // With equal bindings it makes no difference which of the two takes the tap.
                if (*a.binding() == *b.binding() || !boxOf(a).overlaps(boxOf(b))) continue;
                if (together && !together(&a, &b)) continue;
                // A closed thing's catcher is the ground of its thing: the hot spots laid over it later (its
                // lock, the way into it) take their own taps, and the rest of the thing rattles. A plain
                // thing's catcher is ground in the same way, but never over a closed thing's.
                const std::string& under = a.binding()->operation;
                const bool plainOver = b.binding()->operation == "PanelManager.Scenery_Tap";
                // `a` comes earlier in the scene than `b`. Locked_Tap over Scenery_Tap therefore
                // passes, while Scenery_Tap over Locked_Tap is reported.
                if (under == "PanelManager.Scenery_Tap" || (under == "PanelManager.Locked_Tap" && !plainOver))
                    continue;
                errors.push_back(where(b) + "overlaps " + a.name() + " (" + a.origin() +
                                 ") in the drawn view " + viewName(*view) + ": a tap meant for " +
                                 binding(a) + " may run " + binding(b));
            }
        }
    }
}

void checkTexts(const Scene& scene, const std::vector<font_coverage::Metrics>& fonts,
                const std::function<bool(const SceneObject&)>& wanted, std::vector<std::string>& errors) {
    for (const SceneObject* o : scene.objects()) {
        if (!o->text() || o->text()->find_first_not_of(" \n") == std::string::npos) continue;
        const float k = canvasScale(*o);
        const float font = o->fontSize() * k;
        // Tested before the box and `wanted`, so the minimum size also holds for texts without a
        // box and for those `wanted` leaves out. The 0.01 absorbs float rounding in the scale.
        if (drawnViewOf(*o) && font + 0.01f < kMinWorldText)
            errors.push_back(where(*o) + "words of size " + number(font) + " in the drawn view " +
                             viewName(*drawnViewOf(*o)) + ", under the " + number(kMinWorldText) +
                             " that a phone shows readably in the world");
        if (o->size().x <= 0 || (wanted && !wanted(*o))) continue;
        const float w = o->size().x * k, h = o->size().y * k;
        const TextLayout l = layOut(*o->text(), font, w, fonts);
        const std::string text = "\"" + shortened(flat(*o->text())) + "\"";
        // A broken word is reported alone: the line count ignores the break, so the height would
        // be too low to judge by.
        if (!l.brokenWord.empty())
            errors.push_back(where(*o) + text + ": the word \"" + shortened(l.brokenWord) +
                             "\" is wider than its box (" + number(w) + " units at size " + number(font) +
                             "), so it breaks inside the word");
        else if (l.height > h + kSlack && h > 0)
            errors.push_back(where(*o) + text + " takes " + std::to_string(l.lines) + " lines, " +
                             number(l.height) + " units high, more than its box's " + number(h));
    }
}

std::string developerWords(std::string_view text) {
    struct Pattern {
        std::regex re;
        const char* why;
    };
    // Built on the first call and kept, as compiling regular expressions is slow. Order matters,
    // since the first match gives the reason: "Lamp" stops at the bare names, while "Lamp 1" fails
    // that anchored pattern and is caught by the numbered one.
    static const std::vector<Pattern> patterns = [] {
        const auto icase = std::regex::icase | std::regex::ECMAScript;
        return std::vector<Pattern>{
            {std::regex(R"(^(the )?(box|door|lamp|button|key|lock|switch|lever|panel|wheel|cover|slot)$)",
                        icase),
             "a bare name for a puzzle part: draw the thing, or write what is written on it"},
            {std::regex(R"(\b(lamp|button|switch|wheel|key|door|box|lever|slot|lock) ?(no\.? ?)?[0-9]+\b)",
                        icase),
             "numbers a puzzle part as its developer does: show its symbol, colour or mark"},
            {std::regex(R"(\blook closer\b)", icase), "tells the player to tap: the drawing invites the tap"},
            {std::regex(R"(^(put|fit|use|place|set|tap|insert|screw|hang) .*\bhere\b)", icase),
             "an instruction to the player: draw the socket, hook or slot the thing goes in"},
            {std::regex(R"(\b(placeholder|todo|tbd|mystery ?[0-9]+|item ?[0-9]{2,3}|picture [0-9]+)\b)",
                        icase),
             "a developer's note"},
            {std::regex(R"(\bM[0-9]{1,2}\b)"), "a puzzle's number, which the station does not know"},
        };
    }();
    // Flattened first, so that words split over two lines still match a pattern written with a
    // space.
    const std::string words = flat(text);
    for (const Pattern& p : patterns)
        if (std::regex_search(words, p.re)) return p.why;
    return {};
}

void checkWords(const Scene& scene, std::vector<std::string>& errors) {
    for (const SceneObject* o : scene.objects()) {
        if (!o->text()) continue;
        // Words outside a drawn view, such as those of a menu, are not held to this rule.
        const SceneObject* view = drawnViewOf(*o);
        if (!view) continue;
        const std::string why = developerWords(*o->text());
        if (!why.empty())
            errors.push_back(where(*o) + "\"" + flat(*o->text()) + "\" in the drawn view " + viewName(*view) +
                             ": " + why);
    }
}

} // namespace terminus::view_check
