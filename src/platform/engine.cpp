#include "platform/engine.hpp"

namespace terminus {

Engine::Engine(Services& services)
    : services_(services), sequencer_(clock_, tweens_, routines_, *services.log), screen_(services.screen) {}

void Engine::step(float dt) {
    clock_.advance(dt);
    if (services_.ads) services_.ads->update();
    for (auto& cb : frameCallbacks_) cb();
    tweens_.update(dt);
    sequencer_.resumeDue();
    sequencer_.runDueCalls();
}

} // namespace terminus
