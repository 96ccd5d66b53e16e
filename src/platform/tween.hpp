#pragma once

#include <cstdint>
#include <vector>

#include "platform/math.hpp"

namespace terminus {

class SceneObject;

enum class Ease { Linear, OutQuad, InQuad, InOutQuad };
float applyEase(Ease ease, float t);

using TweenId = std::uint64_t;

// Alpha fades and colour tweens on images. A tween lands exactly on its target at its end.
class Tweens {
public:
    TweenId fadeAlpha(SceneObject& target, float alpha, float duration, Ease ease = Ease::OutQuad);
    TweenId colorTo(SceneObject& target, const Color& color, float duration, Ease ease = Ease::OutQuad);

    bool isDone(TweenId id) const;
    size_t running() const { return active_.size(); }

    // Advances every tween by one frame; finished tweens are removed.
    void update(float dt);

private:
    struct Active {
        TweenId id;
        SceneObject* target;
        Color from, to;
        double duration, elapsed; // summed in double, so a 1 s fade at 60 fps ends on its 60th frame
        Ease ease;
    };
    TweenId add(SceneObject& target, const Color& to, float duration, Ease ease);
    std::vector<Active> active_;
    TweenId next_ = 1;
};

} // namespace terminus
