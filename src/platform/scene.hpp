#pragma once

#include <cmath>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/math.hpp"

namespace terminus {

// A tap binding: "Controller.Operation" with an optional integer argument.
struct Binding {
    std::string operation;
    std::optional<int> argument;
    bool operator==(const Binding&) const = default;
};

struct SliderState {
    float min = 0, max = 1, value = 0;
};

// One element of the scene. Positions are local to the parent; the parent's uniform scale applies to
// the children, so world = parent.world + parent.worldScale * local.
class SceneObject {
public:
    const std::string& name() const { return name_; }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }

    // Its own flag and, for a second picture of a state seen from another view (`with=`), the flag of
    // the state's picture: the two are shown together whoever switches the state.
    bool activeSelf() const { return active_ && (!with_ || with_->activeSelf()); }
    bool activeInHierarchy() const;
    void setActive(bool active) { active_ = active; }
    const SceneObject* shownWith() const { return with_; }

    SceneObject* parent() const { return parent_; }
    const std::vector<SceneObject*>& children() const { return children_; }

    const Vec3& localPosition() const { return local_; }
    void setLocalPosition(const Vec3& p) { local_ = p; }
    Vec3 worldPosition() const;
    void setWorldPosition(const Vec3& p);
    float scale() const { return scale_; }
    void setScale(float s) { scale_ = s; }
    float worldScale() const;

    Vec2 size() const { return size_; }
    void setSize(Vec2 s) { size_ = s; }

    bool hasImage() const { return color_.has_value(); }
    // Objects without an image have no colour to read; they answer white.
    Color color() const { return color_.value_or(Color{}); }
    void setColor(const Color& c);

    // A drawing (assets/art/NAME.svg) that fills the rectangle in place of the flat colour; the colour
    // multiplies it. Empty: none.
    const std::string& art() const { return art_; }

    const std::optional<std::string>& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    // What the developer calls the object ("Platform 1, first standing view"): shown with the hot spots and
    // in the console, never to a player.
    const std::optional<std::string>& label() const { return label_; }
    float fontSize() const { return fontSize_; }
    Color textColor() const { return textColor_; }

    bool hasCollider() const { return collider_; }
    const std::optional<Binding>& binding() const { return binding_; }

    const std::optional<SliderState>& slider() const { return slider_; }
    void setSliderValue(float v);

    // View (x, y) whose picture this object is, if it is one.
    const std::optional<Vec2>& viewPicture() const { return view_; }
    bool sharedName() const { return shared_; }
    // A window (`window`): of the objects under it, one whose rectangle does not lie wholly inside the
    // window's is neither drawn nor hit, so that a strip sliding under it never shows a part of a thing.
    bool isWindow() const { return window_; }
    // Whether a rectangle of `half` half-size around `centre` (screen pixels) lies wholly inside the
    // window rectangle of `windowHalf` around `windowCentre`; an object without a size is a mere holder
    // and always passes.
    static bool insideWindow(Vec2 centre, Vec2 half, Vec2 windowCentre, Vec2 windowHalf) {
        constexpr float kSlack = 0.5f; // pixels of rounding
        if (half.x <= 0 || half.y <= 0) return true;
        return centre.x - half.x >= windowCentre.x - windowHalf.x - kSlack &&
               centre.x + half.x <= windowCentre.x + windowHalf.x + kSlack &&
               centre.y - half.y >= windowCentre.y - windowHalf.y - kSlack &&
               centre.y + half.y <= windowCentre.y + windowHalf.y + kSlack;
    }
    // Where the object came from, for messages: "assets/scene/views.scene:12".
    const std::string& origin() const { return origin_; }

private:
    friend class Scene;
    std::string name_, tag_, origin_;
    bool active_ = true;
    bool collider_ = false;
    bool shared_ = false;
    bool window_ = false;
    SceneObject* parent_ = nullptr;
    const SceneObject* with_ = nullptr;
    std::vector<SceneObject*> children_;
    Vec3 local_{};
    float scale_ = 1;
    Vec2 size_{};
    std::optional<Color> color_;
    std::string art_;
    std::optional<std::string> text_, label_;
    float fontSize_ = 40;
    Color textColor_{0, 0, 0, 1};
    std::optional<Binding> binding_;
    std::optional<SliderState> slider_;
    std::optional<Vec2> view_;
};

// The longest label, in bytes of UTF-8: the content loader refuses a longer text= and drawing cuts a
// longer text. The longest in the shipped scene is about 200; a label far over this is damage.
inline constexpr std::size_t kMaxLabelBytes = 4096;

// Everything needed to add one object; the content loader fills it from a line.
struct ObjectDef {
    std::string name;
    std::string parent; // empty: a root
    Vec3 local{};
    float scale = 1;
    Vec2 size{};
    std::optional<Color> color;
    std::string art;
    std::optional<std::string> text, label;
    float fontSize = 40;
    Color textColor{0, 0, 0, 1};
    std::string tag;
    bool collider = false;
    std::optional<Binding> binding;
    std::optional<SliderState> slider;
    std::optional<Vec2> view;
    bool active = true;
    bool shared = false;
    bool window = false;
    std::string with; // empty: shown by its own flag alone
    std::string origin;
};

// The reference screen the canvas is laid out for, and how canvas units relate to world units.
inline constexpr float kCanvasWidth = 1080;
inline constexpr float kCanvasHeight = 1920;
inline constexpr float kWorldPerCanvasUnit = 0.015f;

struct ScreenSize {
    int width = 1080, height = 1920;
};

// Maps canvas units (origin at the centre, y up) to screen pixels (origin top-left, y down). By itself the
// reference canvas is scaled to fit the whole screen and centred; the layout (platform/layout.hpp) places
// it between the banners instead.
class ScreenMapping {
public:
    explicit ScreenMapping(ScreenSize screen = {});
    // The canvas centred at `centre` (screen pixels), `scale` pixels to a canvas unit.
    ScreenMapping(ScreenSize screen, Vec2 centre, float scale);
    ScreenSize screen() const { return screen_; }
    float pixelsPerCanvasUnit() const { return scale_; }
    Vec2 canvasToScreen(Vec2 canvas) const;
    Vec2 screenToCanvas(Vec2 screen) const;
    Vec2 worldToScreen(const Vec3& world) const;
    // The screen point lies on the canvas, not on a banner or the letterbox around it.
    bool onCanvas(Vec2 screenPoint) const;

private:
    ScreenSize screen_;
    Vec2 centre_;
    float scale_;
};

// The scene tree. Objects live as long as the scene; tree order is draw order (later on top).
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Adds an object under its parent (which must exist); returns null and fills `error` when the object
    // cannot be added (unknown parent, unmarked duplicate name).
    SceneObject* add(const ObjectDef& def, std::string& error);

    // First object of that name in tree order, or null.
    SceneObject* find(std::string_view name) const;
    std::vector<SceneObject*> findAll(std::string_view name) const;

    // Every object in tree order (parents before children, siblings in order).
    const std::vector<SceneObject*>& objects() const;

    // The top-most active collider whose rectangle holds the screen point, or null.
    SceneObject* hitTest(Vec2 screenPoint, const ScreenMapping& mapping) const;

    // Every active collider with its rectangle on screen, in tree order: the last one holding a point is
    // what a tap there hits. For callers that test many points at once.
    struct ScreenRect {
        SceneObject* object;
        Vec2 centre, half;
        bool contains(Vec2 p) const {
            return std::fabs(p.x - centre.x) <= half.x && std::fabs(p.y - centre.y) <= half.y;
        }
    };
    std::vector<ScreenRect> activeColliders(const ScreenMapping& mapping) const;

    // The object's rectangle on screen: centre and size in pixels.
    static Vec2 screenCentre(const SceneObject& o, const ScreenMapping& mapping);
    static Vec2 screenSize(const SceneObject& o, const ScreenMapping& mapping);
    static bool containsScreenPoint(const SceneObject& o, Vec2 screenPoint, const ScreenMapping& mapping);

    size_t size() const { return owned_.size(); }

private:
    template <class Visit> void walkActiveColliders(const ScreenMapping& mapping, Visit&& visit) const;

    std::vector<std::unique_ptr<SceneObject>> owned_;
    std::vector<SceneObject*> roots_;
    std::unordered_map<std::string, std::vector<SceneObject*>> byName_;
    mutable std::vector<SceneObject*> order_;
    mutable bool orderDirty_ = true;
};

} // namespace terminus
