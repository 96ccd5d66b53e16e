/*
 * Predicts what one tap could bring on screen by reading the navigation tables against the live
 * scene. drawingsOneStepAway takes its views from viewsOneStepAway, finds the picture of each
 * through viewPicture and gathers the art of the active objects in it. Nothing is cached or
 * changed here, so an answer holds only until an object is switched on or off.
 */
#include "navigation/ahead.hpp"

#include <algorithm>
#include <cmath>

#include "navigation/zoom_tables.hpp"

namespace terminus {

using arrow_tables::View;

std::vector<AheadDrawing> drawingsOneStepAway(const Scene& scene, const ScreenMapping& mapping, View here,
                                              float scale) {
    std::vector<AheadDrawing> out;
    for (View v : viewsOneStepAway(scene, here)) {
        const SceneObject* picture = viewPicture(scene, v);
        if (!picture) continue;
        std::vector<const SceneObject*> stack{picture};
        while (!stack.empty()) {
            const SceneObject* o = stack.back();
            stack.pop_back();
            // An inactive object drops its whole subtree, since children are pushed only after
            // this test.
            if (!o->activeSelf()) continue;
            stack.insert(stack.end(), o->children().begin(), o->children().end());
            if (o->art().empty()) continue;
            const Vec2 size = Scene::screenSize(*o, mapping);
            AheadDrawing d{o->art(), int(std::lround(size.x * scale)), int(std::lround(size.y * scale))};
            // Art and size are compared together, so one drawing at two sizes is listed twice. A
            // side of 0.4 pixels rounds to 0 and is dropped; 0.5 rounds to 1.
            if (d.width > 0 && d.height > 0 && std::ranges::find(out, d) == out.end()) out.push_back(d);
        }
    }
    return out;
}

const SceneObject* viewPicture(const Scene& scene, View v) {
    for (const SceneObject* o : scene.objects())
        if (const auto& p = o->viewPicture(); p && p->x == v.x && p->y == v.y) return o;
    return nullptr;
}

std::vector<View> viewsOneStepAway(const Scene& scene, View here) {
    std::vector<View> out;
    auto add = [&out, here](View v) {
        if (!(v == here) && std::ranges::find(out, v) == out.end()) out.push_back(v);
    };
    for (const auto& s : arrow_tables::kSteps) {
        if (!(s.from == here)) continue;
        if (s.hasLeft) add(s.left);
        if (s.hasRight) add(s.right);
    }
    // Only the end of the way back is added, not a transit view passed on the way.
    for (const auto& b : arrow_tables::kBack)
        if (b.from == here) add(b.to);
    const SceneObject* picture = viewPicture(scene, here);
    if (!picture) return out;
    // The zoom buttons shown now: a depth-first walk of the picture's active objects.
    std::vector<const SceneObject*> stack(picture->children().begin(), picture->children().end());
    while (!stack.empty()) {
        const SceneObject* o = stack.back();
        stack.pop_back();
        if (!o->activeSelf()) continue;
        stack.insert(stack.end(), o->children().begin(), o->children().end());
        const int n = zoom_tables::zoomButtonNumber(o->name());
        // Negative means no zoom button; the object's children are already on the stack and still
        // get searched.
        if (n < 0) continue;
        for (const auto& c : zoom_tables::kViewCases)
            if (c.expandNum == n) add(c.view);
        for (const auto& f : zoom_tables::kFades)
            if (f.expandNum == n) add(f.to);
        for (const auto& t : zoom_tables::kTransitFades)
            if (t.expandNum == n) add(t.to);
    }
    return out;
}

} // namespace terminus
