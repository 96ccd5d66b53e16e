#pragma once

#include <string>
#include <vector>

#include "navigation/arrow_tables.hpp"
#include "platform/scene.hpp"

namespace terminus {

// The views one tap away from `here`: where its arrows lead, and where the zoom buttons shown on its
// picture lead (their views, fades and passages). The front ends prepare these views' drawings while the
// player looks at this one.
std::vector<arrow_tables::View> viewsOneStepAway(const Scene& scene, arrow_tables::View here);

// Every view's picture, by view.
const SceneObject* viewPicture(const Scene& scene, arrow_tables::View v);

// A drawing at the pixel size it will be drawn at.
struct AheadDrawing {
    std::string art;
    int width = 0, height = 0;
    bool operator==(const AheadDrawing&) const = default;
};

// The drawings the views one tap away from `here` show as they stand now, each once, at their size on
// the screen times `scale` (the window's pixels a unit): what a front end rasterises ahead of need.
std::vector<AheadDrawing> drawingsOneStepAway(const Scene& scene, const ScreenMapping& mapping,
                                              arrow_tables::View here, float scale);

} // namespace terminus
