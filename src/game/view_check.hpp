#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/font_coverage.hpp"

namespace terminus {
class Scene;
class SceneObject;
} // namespace terminus

// What a player meets in a drawn view, beyond its drawings: hot spots a finger finds, words that fit their
// boxes and read on a phone, and no developer's words in the world. `terminus check` runs these over every
// view that has its drawing (every view of the station has one).
namespace terminus::view_check {

// A hot spot covers the thing it stands for, at least this many canvas units each way.
inline constexpr float kMinHotSpot = 120;
// Words written in the world (a sign, a note, a clue) at least this high: 9 pixels on a 360-wide phone.
inline constexpr float kMinWorldText = 28;
// The browser steps its lines by 1.2 of the font size; the desktop by the font's own line skip.
inline constexpr float kBrowserLineSkip = 1.2f;

// A hot spot allowed to be smaller than kMinHotSpot, and why.
struct SmallHotSpot {
    std::string_view name;
    std::string_view why;
};

// Whether two objects can be on screen together in some state of the game; the content check answers it
// from the restoration and clear tables. Without one, any two can.
using Together = std::function<bool(const SceneObject*, const SceneObject*)>;

// How a text lays out in its box, as the text renderer wraps it: at spaces, the game's own line breaks
// kept. A word wider than the box is broken inside it by the desktop and runs out of it in the browser.
struct TextLayout {
    int lines = 0;
    float height = 0;       // canvas units
    std::string brokenWord; // the first word wider than the box, if any
};

// `fonts` first choice first: a text with a character the first lacks is drawn whole in the fallback.
TextLayout layOut(std::string_view text, float fontSize, float boxWidth,
                  const std::vector<font_coverage::Metrics>& fonts);

// Whether the view picture is one of the drawn views these checks hold.
bool isDrawnView(const SceneObject& picture);

// The hot spots of the drawn views: each at least kMinHotSpot each way unless `small` names it, and no two
// that can show together overlap with different bindings (a tap on one would land on the other).
void checkHotSpots(const Scene& scene, std::span<const SmallHotSpot> small, const Together& together,
                   std::vector<std::string>& errors);

// Every text with a box fits it in whole words: within `where` (all texts when empty) each word fits the
// box's width and all the lines its height. In the drawn views, no text is under kMinWorldText.
void checkTexts(const Scene& scene, const std::vector<font_coverage::Metrics>& fonts,
                const std::function<bool(const SceneObject&)>& where, std::vector<std::string>& errors);

// A text shown in a drawn view that a developer wrote for themselves ("Lamp 1", "Look closer", "Box"),
// and why it is not the station's own words; empty when it is.
std::string developerWords(std::string_view text);
void checkWords(const Scene& scene, std::vector<std::string>& errors);

} // namespace terminus::view_check
