/*
 * Moves the colour of scene objects over time. Starting a tween records the colour to leave from,
 * the colour to reach and the duration; each update then writes a blend into the target and drops
 * entries that have ended. Targets are kept as raw pointers, so each must outlive its tween.
 */
#include "platform/tween.hpp"

#include <algorithm>

#include "platform/clock.hpp"
#include "platform/scene.hpp"

namespace terminus {

float applyEase(Ease ease, float t) {
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::OutQuad: return t * (2 - t);
    case Ease::InQuad: return t * t;
    // The two halves meet at t = 0.5, where both give 0.5.
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    }
    return t;
}

TweenId Tweens::fadeAlpha(SceneObject& target, float alpha, float duration, Ease ease) {
    Color to = target.color();
    to.a = alpha;
    return add(target, to, duration, ease);
}

TweenId Tweens::colorTo(SceneObject& target, const Color& color, float duration, Ease ease) {
    return add(target, color, duration, ease);
}

TweenId Tweens::add(SceneObject& target, const Color& to, float duration, Ease ease) {
    TweenId id = next_++;
    // Nothing is stored here, so isDone is true for this id at once and update never divides by
    // zero.
    if (duration <= 0) {
        target.setColor(to);
        return id;
    }
    active_.push_back({id, &target, target.color(), to, duration, 0, ease});
    return id;
}

bool Tweens::isDone(TweenId id) const {
    return std::none_of(active_.begin(), active_.end(), [id](const Active& a) { return a.id == id; });
}

void Tweens::update(float dt) {
    auto finished = [](const Active& a) { return a.elapsed + kTimeEpsilon >= a.duration; };
    for (auto& a : active_) {
        a.elapsed += dt;
        if (finished(a)) {
            a.target->setColor(a.to);
        } else {
            a.target->setColor(lerp(a.from, a.to, applyEase(a.ease, float(a.elapsed / a.duration))));
        }
    }
    std::erase_if(active_, finished);
}

} // namespace terminus
