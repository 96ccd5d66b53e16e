#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace terminus {
class Scene;
}

namespace terminus::art_check {

// What the check of one drawing found: its viewBox size, and every way it leaves the subset that both
// front ends draw alike (docs/art.md), each as "FILE:LINE: what".
struct Report {
    float width = 0, height = 0; // the viewBox's; 0 when it has none
    std::vector<std::string> problems;
};

// Reads an SVG file's text with a small XML reader of our own and holds it to the subset: the elements
// svg, g, defs, path, rect, circle, ellipse, line, polyline, polygon, linearGradient, radialGradient and
// stop; paint on the shapes only (a group takes nothing but a transform); gradients declared in defs before
// their first use, in user-space units with absolute coordinates; colours as #rgb or #rrggbb.
Report checkSvg(std::string_view text, const std::string& file);

// The rows of views that are drawn: every picture a player sees there has its drawing.
inline constexpr float kDrawnRows[] = {2200, -1700, -3400, -5100, -6800, -8500, -10200, -11900};

// The content's drawings against its scene: each object's drawing exists, keeps to the subset and has the
// aspect of the object's rectangle; each drawing in the folder is shown by some object; in the drawn rows
// every view has its drawing and nothing visible in a drawn view is a flat rectangle. Views elsewhere, and
// those of the drawn rows still on the list of views to draw, come out as notes.
void checkDrawings(const Scene& scene, const std::string& artDirectory, std::vector<std::string>& errors,
                   std::vector<std::string>& notes);

// A view of the scene by its place, as the list of views still to draw names it.
struct ViewKey {
    float x, y;
    auto operator<=>(const ViewKey&) const = default;
};

// The same check against a given list of the views still to draw, so that its tests need no real one.
void checkDrawings(const Scene& scene, const std::string& artDirectory, std::vector<std::string>& errors,
                   std::vector<std::string>& notes, std::span<const ViewKey> stillToDraw);

} // namespace terminus::art_check
