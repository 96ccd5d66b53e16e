#include <algorithm>

#include "audio/sound_manager.hpp"
#include "inventory/item_controller.hpp"
#include "navigation/panel_manager.hpp"
#include "navigation/scenery_tables.hpp"

namespace terminus {
namespace {

// The ring of a tap: it grows a little and fades out quickly, so that a quick second tap shows again.
constexpr float kRingSeconds = 0.3f;
constexpr float kRingFromScale = 0.6f, kRingToScale = 1.1f;
constexpr float kRingAlpha = 1.0f;

void ringAt(SceneObject& ring, float t) {
    const float eased = 1 - (1 - t) * (1 - t);
    ring.setScale(kRingFromScale + (kRingToScale - kRingFromScale) * eased);
    Color c = ring.color();
    c.a = kRingAlpha * (1 - t * t); // it holds, then goes
    ring.setColor(c);
}

} // namespace

void PanelManager::MarkTap(Vec2 at) {
    // The ring answers a tap on the world alone: with the chrome away a sequence, a fade or the title has
    // the screen, and every panel, the album, the memo pad and the menus take their own taps.
    if (!ItemBoxes->activeSelf()) return;
    Tap_ring->setLocalPosition({at.x, at.y, 0});
    Tap_ring->setActive(true);
    ringAt(*Tap_ring, 0);
    engine_.sequencer().start(FadeTapRing(++tapMarks_), "FadeTapRing");
}

// Only the last tap's ring fades: a second tap moves the ring and starts it again.
Task PanelManager::FadeTapRing(unsigned mark) {
    const double from = engine_.clock().time;
    const float x = cameraXpos, y = cameraYpos;
    for (;;) {
        co_await WaitFrame{};
        if (tapMarks_ != mark) co_return;
        const float t = float((engine_.clock().time - from) / kRingSeconds);
        if (t >= 1 || cameraXpos != x || cameraYpos != y) break;
        ringAt(*Tap_ring, t);
    }
    Tap_ring->setActive(false);
}

void PanelManager::Scenery_Tap() {
    SceneObject* hit = engine_.hitTestTap();
    if (!hit) return;
    MarkTap(engine_.screen().screenToCanvas(engine_.tapPosition()));
    // An item tried on a plain thing finds nothing to do there, as anywhere else in the view.
    if (itemController && itemController->anySelected()) {
        itemController->NothingHappens();
        return;
    }
    const char* words = scenery_tables::sceneryWords(hit->name());
    if (!words) return;
    soundManager->Play_SE_look();
    ShowCaption(words);
}

} // namespace terminus
