#pragma once

#include <array>

#include "platform/engine.hpp"
#include "platform/wiring.hpp"

namespace terminus {

// The item box, the items and the photo album. For now it holds the album's photo panels, which the
// views' per-frame checks read, and the entry points the zoom buttons call.
class ItemController {
public:
    explicit ItemController(Engine& engine) : engine_(engine) {}

    std::array<SceneObject*, 32> ScShotClickObjs{}; // the enlarged photo panels
    bool isShowInterstitial = false;                // an interstitial is due at the next reload point

    void wire(Wiring& w) {
        w.family("ItemController", "ScShotClickObjs", ScShotClickObjs, "ScShot_panel", 3);
    }
    void Start() {}

    // Bodies arrive with the album and the new game.
    void ScShot_Image() {}
    void ResetGameData() {}

private:
    [[maybe_unused]] Engine& engine_;
};

} // namespace terminus
