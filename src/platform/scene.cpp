/*
 * Builds a tree of scene objects and answers where they lie on screen and which one a tap hits.
 * Scene::add looks up the parent and the `with` partner by name, so both must have been added
 * earlier; it then indexes the new object and marks the cached tree order stale. World positions
 * come from walking up the parents, while the collider walk goes down the tree once, carrying
 * position, scale and window along. ScreenMapping turns the results into pixels. Scene owns the
 * objects through owned_; the tree links, name index and cached order are plain pointers.
 */
#include "platform/scene.hpp"

#include <algorithm>
#include <cmath>

namespace terminus {

bool SceneObject::activeInHierarchy() const {
    // activeSelf() also follows the `with` partner, so switching that partner off hides this
    // object and everything below it.
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->activeSelf()) return false;
    return true;
}

float SceneObject::worldScale() const {
    float s = scale_;
    for (const SceneObject* p = parent_; p; p = p->parent_) s *= p->scale_;
    return s;
}

Vec3 SceneObject::worldPosition() const {
    if (!parent_) return local_;
    // The offset is scaled by the parents only, not by the object's own scale: a parent at x 10
    // with world scale 2 puts a child of local x 3 at 16.
    return parent_->worldPosition() + local_ * parent_->worldScale();
}

void SceneObject::setWorldPosition(const Vec3& p) {
    if (!parent_) {
        local_ = p;
        return;
    }
    float s = parent_->worldScale();
    Vec3 base = parent_->worldPosition();
    // A parent of scale 0 cannot place a child anywhere but at its own position.
    local_ = s != 0 ? (p - base) * (1.0f / s) : Vec3{};
}

void SceneObject::setColor(const Color& c) {
    // This also gives a colour to an object that had none, after which hasImage() is true.
    color_ = c;
}

void SceneObject::setSliderValue(float v) {
    if (!slider_) return;
    // std::clamp requires that min does not exceed max.
    slider_->value = std::clamp(v, slider_->min, slider_->max);
}

ScreenMapping::ScreenMapping(ScreenSize screen)
    : screen_(screen), centre_{float(screen.width) / 2, float(screen.height) / 2} {
    // Sizes below one pixel count as one, which keeps scale_ above zero for the division in
    // screenToCanvas().
    float w = float(std::max(screen.width, 1)), h = float(std::max(screen.height, 1));
    scale_ = std::min(w / kCanvasWidth, h / kCanvasHeight);
}

ScreenMapping::ScreenMapping(ScreenSize screen, Vec2 centre, float scale)
    : screen_(screen), centre_(centre), scale_(scale > 0 ? scale : 1e-6f) {}

Vec2 ScreenMapping::canvasToScreen(Vec2 c) const {
    // Canvas y grows upwards and screen y downwards, hence the minus: with centre (540, 960) and
    // scale 1, canvas (100, 200) is screen (640, 760).
    return {centre_.x + c.x * scale_, centre_.y - c.y * scale_};
}

Vec2 ScreenMapping::screenToCanvas(Vec2 s) const {
    return {(s.x - centre_.x) / scale_, (centre_.y - s.y) / scale_};
}

bool ScreenMapping::onCanvas(Vec2 s) const {
    Vec2 c = screenToCanvas(s);
    return std::fabs(c.x) <= kCanvasWidth / 2 && std::fabs(c.y) <= kCanvasHeight / 2;
}

Vec2 ScreenMapping::worldToScreen(const Vec3& w) const {
    return canvasToScreen({w.x / kWorldPerCanvasUnit, w.y / kWorldPerCanvasUnit});
}

Scene::Scene() = default;
Scene::~Scene() = default;

SceneObject* Scene::add(const ObjectDef& def, std::string& error) {
    SceneObject* parent = nullptr;
    if (!def.parent.empty()) {
        parent = find(def.parent);
        if (!parent) {
            error = "unknown parent \"" + def.parent + "\" of \"" + def.name + "\"";
            return nullptr;
        }
    }
    const SceneObject* with = nullptr;
    if (!def.with.empty()) {
        with = find(def.with);
        if (!with) {
            error = "with=" + def.with + " names no object declared before \"" + def.name + "\"";
            return nullptr;
        }
    }
    auto& same = byName_[def.name];
    // A repeated name passes only if the new object and the first of that name are both shared.
    // Later holders of the name passed this same test, so looking at the front is enough.
    if (!same.empty() && !(def.shared && same.front()->shared_)) {
        error = "duplicate name \"" + def.name + "\" (first at " + same.front()->origin_ +
                "); mark every object of a shared name with `shared`";
        return nullptr;
    }
    // Every refusal comes before this point, so a failed add links nothing into the tree.
    auto obj = std::make_unique<SceneObject>();
    SceneObject* o = obj.get();
    o->name_ = def.name;
    o->tag_ = def.tag;
    o->origin_ = def.origin;
    o->active_ = def.active;
    // A binding implies a collider, because the tap walk visits only objects that have one.
    o->collider_ = def.collider || def.binding.has_value();
    o->shared_ = def.shared;
    o->window_ = def.window;
    o->parent_ = parent;
    o->with_ = with;
    // A view picture ignores def.local and sits at the negated view coordinates: view (3, 2) gives
    // local (-3, -2).
    o->local_ = def.view ? Vec3{-def.view->x, -def.view->y, 0} : def.local;
    o->scale_ = def.scale;
    o->size_ = def.size;
    // A drawing is an image: white unless a colour tints it.
    o->color_ = def.color ? def.color : def.art.empty() ? std::nullopt : std::optional<Color>(Color{});
    o->art_ = def.art;
    o->text_ = def.text;
    o->label_ = def.label;
    o->fontSize_ = def.fontSize;
    o->textColor_ = def.textColor;
    o->binding_ = def.binding;
    o->slider_ = def.slider;
    o->view_ = def.view;
    if (parent)
        parent->children_.push_back(o);
    else
        roots_.push_back(o);
    same.push_back(o);
    owned_.push_back(std::move(obj));
    orderDirty_ = true;
    return o;
}

SceneObject* Scene::find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    // Objects of one name are listed in the order they were added, so the earliest added answers.
    return it == byName_.end() || it->second.empty() ? nullptr : it->second.front();
}

std::vector<SceneObject*> Scene::findAll(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? std::vector<SceneObject*>{} : it->second;
}

const std::vector<SceneObject*>& Scene::objects() const {
    if (orderDirty_) {
        order_.clear();
        order_.reserve(owned_.size());
        // The stack pops from its end, so roots and children go on in reverse to come out in their
        // own order, each parent before its children.
        std::vector<SceneObject*> stack(roots_.rbegin(), roots_.rend());
        while (!stack.empty()) {
            SceneObject* o = stack.back();
            stack.pop_back();
            order_.push_back(o);
            stack.insert(stack.end(), o->children_.rbegin(), o->children_.rend());
        }
        orderDirty_ = false;
    }
    return order_;
}

Vec2 Scene::screenCentre(const SceneObject& o, const ScreenMapping& mapping) {
    return mapping.worldToScreen(o.worldPosition());
}

Vec2 Scene::screenSize(const SceneObject& o, const ScreenMapping& mapping) {
    // Object sizes are in world units: 1.5 at scale 1 is 100 canvas units, or 50 pixels at half a
    // pixel per unit. Unlike in worldPosition(), the object's own scale counts here.
    float k = o.worldScale() / kWorldPerCanvasUnit * mapping.pixelsPerCanvasUnit();
    return {std::fabs(o.size().x * k), std::fabs(o.size().y * k)};
}

bool Scene::containsScreenPoint(const SceneObject& o, Vec2 p, const ScreenMapping& mapping) {
    Vec2 c = screenCentre(o, mapping), s = screenSize(o, mapping);
    return std::fabs(p.x - c.x) <= s.x / 2 && std::fabs(p.y - c.y) <= s.y / 2;
}

SceneObject* Scene::hitTest(Vec2 screenPoint, const ScreenMapping& mapping) const {
    // A banner or the letterbox is no part of the game, whatever lies beyond the canvas's edge.
    if (!mapping.onCanvas(screenPoint)) return nullptr;
    SceneObject* hit = nullptr;
    walkActiveColliders(mapping, [&](const ScreenRect& r) {
        // Each later match replaces the earlier one, so the object drawn on top wins.
        if (r.contains(screenPoint)) hit = r.object;
    });
    return hit;
}

std::vector<Scene::ScreenRect> Scene::activeColliders(const ScreenMapping& mapping) const {
    std::vector<ScreenRect> out;
    walkActiveColliders(mapping, [&](const ScreenRect& r) { out.push_back(r); });
    return out;
}

template <class Visit> void Scene::walkActiveColliders(const ScreenMapping& mapping, Visit&& visit) const {
    // Walk the tree depth-first, skipping inactive subtrees; the last hit in tree order is on top.
    // Positions are accumulated on the way down instead of re-walking the parents for every object.
    // Under a window, only what lies wholly inside it takes taps, as only that is drawn.
    struct Frame {
        SceneObject* o;
        Vec3 parentWorld;
        float parentScale;
        int window; // index into the windows met on the way down, or -1
    };
    std::vector<Frame> frames;
    // Frames refer to windows by index because this vector grows during the walk, which could
    // invalidate pointers into it.
    std::vector<ScreenRect> windows;
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) frames.push_back({*it, {}, 1.0f, -1});
    float ppc = mapping.pixelsPerCanvasUnit();
    while (!frames.empty()) {
        Frame f = frames.back();
        frames.pop_back();
        if (!f.o->activeSelf()) continue;
        Vec3 world = f.o->parent_ ? f.parentWorld + f.o->local_ * f.parentScale : f.o->local_;
        float scale = f.parentScale * f.o->scale_;
        Vec2 c = mapping.worldToScreen(world);
        float k = scale / kWorldPerCanvasUnit * ppc;
        const ScreenRect r{f.o, c, {std::fabs(f.o->size_.x * k) / 2, std::fabs(f.o->size_.y * k) / 2}};
        if (f.window >= 0) {
            const ScreenRect& in = windows[size_t(f.window)];
            // Leaving here also drops the children, even those that would fit the window. An
            // object without a size passes, so its children are tested one by one.
            if (!SceneObject::insideWindow(r.centre, r.half, in.centre, in.half)) continue;
        }
        if (f.o->collider_) visit(r);
        int window = f.window;
        // Registered only after its own test, a window limits its descendants and not itself; a
        // nested window takes the outer one's place for the objects below it.
        if (f.o->window_) {
            windows.push_back(r);
            window = int(windows.size()) - 1;
        }
        for (auto it = f.o->children_.rbegin(); it != f.o->children_.rend(); ++it)
            frames.push_back({*it, world, scale, window});
    }
}

} // namespace terminus
