#pragma once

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

} // namespace terminus
