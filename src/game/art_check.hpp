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

// The content's drawings against its scene: each object's drawing exists, keeps to the subset and has the
// aspect of the object's rectangle; each drawing in the folder is shown by some object; every view of the
// station has its drawing, nothing visible in a view is a flat rectangle, and every photo shows its place.
void checkDrawings(const Scene& scene, const std::string& artDirectory, std::vector<std::string>& errors,
                   std::vector<std::string>& notes);

// A view of the scene by its place.
struct ViewKey {
    float x, y;
    auto operator<=>(const ViewKey&) const = default;
};

// The same check with views that may still wait for parts drawn elsewhere (a puzzle's pieces): their flat
// parts and photos are notes. The game has none; its tests make their own.
void checkDrawings(const Scene& scene, const std::string& artDirectory, std::vector<std::string>& errors,
                   std::vector<std::string>& notes, std::span<const ViewKey> stillToDraw);

} // namespace terminus::art_check
