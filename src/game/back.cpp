#include <algorithm>
#include <array>

#include "game/game.hpp"
#include "navigation/panel_manager.hpp"

namespace terminus {

namespace {

// The zoom cases that close something: the album, the train switch, the map, the new game's and the
// title's "No", the menu, the memo pad, the hint and answer confirmations, a hint or answer, the menu's
// further page.
constexpr std::array kClosingCases = {6, 92, 148, 154, 156, 158, 161, 163, 167, 169, 171};

bool closes(const Binding& b) {
    if (b.operation == "ItemController.PanelMove_item_batubutton_1" ||
        b.operation == "ItemController.PanelMove_ScShot_batubutton_1" || b.operation == "HowToPlay.Skip" ||
        b.operation == "OptionsPage.CloseCredits")
        return true;
    return b.operation == "PanelManager.PanelMove_expand_2" && b.argument &&
           std::ranges::find(kClosingCases, *b.argument) != kClosingCases.end();
}

} // namespace

// Back, as the phone's back gesture or Escape: the close button of what lies on top is tapped, so that
// it does exactly what its own button does. With nothing open, the back arrow of the view; on the title,
// nothing is left to close and the front end lets the game go.
bool Game::back() {
    const ScreenMapping& m = engine_->screen();
    SceneObject* top = nullptr;
    Vec2 at{};
    for (const Scene::ScreenRect& r : engine_->scene().activeColliders(m)) {
        if (!r.object->binding() || !closes(*r.object->binding())) continue;
        // Only a button a finger could tap now: on the canvas and not under anything.
        if (!m.onCanvas(r.centre) || engine_->scene().hitTest(r.centre, m) != r.object) continue;
        top = r.object;
        at = r.centre;
    }
    if (!top && panels_->back_arrow->activeInHierarchy()) {
        top = panels_->back_arrow;
        at = Scene::screenCentre(*top, m);
        if (engine_->scene().hitTest(at, m) != top) top = nullptr;
    }
    if (top) {
        tap(at);
        return true;
    }
    return !(panels_->cameraXpos == 0 && panels_->cameraYpos == 0);
}

} // namespace terminus
