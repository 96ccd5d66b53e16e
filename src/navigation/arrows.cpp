/*
 * Moves the player between views by table and shows the arrows each view offers. The camera
 * position is the key throughout: a press looks up the row for it, and a press without a matching
 * row does nothing and makes no sound. A plain move calls SetView before SetArrows, because
 * SetArrows chooses from the position it finds; fades are handed to the sequencer instead.
 */
#include <algorithm>

#include "audio/sound_manager.hpp"
#include "navigation/arrow_tables.hpp"
#include "navigation/panel_manager.hpp"
#include "state/game_data_manager.hpp"

namespace terminus {

using namespace arrow_tables;

namespace {

// Gives a pointer to the first row whose key equals the view, or null when there is none, so
// callers test it before use.
template <typename Table, typename Key> const auto* lookup(const Table& table, const View& view, Key key) {
    auto it = std::find_if(std::begin(table), std::end(table), [&](const auto& e) { return key(e) == view; });
    return it == std::end(table) ? nullptr : &*it;
}

} // namespace

// The title is never remembered either: the start-up sets its arrows, and Continue must still find the
// view the player left the game on.
void PanelManager::SetArrows() {
    const View here{cameraXpos, cameraYpos};
    constexpr View kTitle{0, 0};
    if (here != kTitle &&
        std::find(std::begin(kNotRemembered), std::end(kNotRemembered), here) == std::end(kNotRemembered))
        Insert_CameraPos();
    // A view without a row in kArrowSets gets the back arrow alone.
    unsigned arrows = B;
    if (const ArrowSet* set = lookup(kArrowSets, here, [](const ArrowSet& s) { return s.view; }))
        arrows = set->arrows;
    // Replaces the table's choice instead of adding to it: with L | R the test against B gives 0,
    // so the back arrow is hidden.
    if (here == kSealedTrain && gameDataManager->data->isGreenSealed) arrows = L | R;
    left_arrow->setActive(arrows & L);
    right_arrow->setActive(arrows & R);
    back_arrow->setActive(arrows & B);
}

// AllUI_true does not undo this; SetArrows has to be called to bring the view's arrows back.
void PanelManager::AllArrows_false() {
    left_arrow->setActive(false);
    right_arrow->setActive(false);
    back_arrow->setActive(false);
}

void PanelManager::PanelMove_left_arrow() {
    const Step* step = lookup(kSteps, View{cameraXpos, cameraYpos}, [](const Step& s) { return s.from; });
    if (!step || !step->hasLeft) return;
    SetView(step->left.x, step->left.y);
    SetArrows();
    soundManager->Play_SE_000();
}

void PanelManager::PanelMove_right_arrow() {
    const Step* step = lookup(kSteps, View{cameraXpos, cameraYpos}, [](const Step& s) { return s.from; });
    if (!step || !step->hasRight) return;
    SetView(step->right.x, step->right.y);
    SetArrows();
    soundManager->Play_SE_000();
}

void PanelManager::PanelMove_back_arrow() {
    const Back* back = lookup(kBack, View{cameraXpos, cameraYpos}, [](const Back& b) { return b.from; });
    if (!back) return;
    switch (back->kind) {
    case BackKind::Cut:
        SetView(back->to.x, back->to.y);
        SetArrows();
        soundManager->Play_SE_000();
        break;
    case BackKind::Fade:
        engine_.sequencer().start(DarkMove1(cameraXpos, cameraYpos, back->to.x, back->to.y), "DarkMove1");
        soundManager->Play_SE_000();
        break;
    case BackKind::TransitFade:
        // Two stages, each with its own sound: a cut to the transit view, then a fade sequence
        // from there to the final one.
        SetView(back->transit.x, back->transit.y);
        soundManager->Play_SE_000();
        engine_.sequencer().start(DarkMove2(back->transit.x, back->transit.y, back->to.x, back->to.y),
                                  "DarkMove2");
        soundManager->Play_SE_000();
        break;
    }
}

void PanelManager::registerArrows() {
    auto& ops = engine_.operations();
    ops.add("PanelManager.SetArrows", [this] { SetArrows(); });
    ops.add("PanelManager.AllArrows_false", [this] { AllArrows_false(); });
    ops.add("PanelManager.PanelMove_left_arrow", [this] { PanelMove_left_arrow(); });
    ops.add("PanelManager.PanelMove_right_arrow", [this] { PanelMove_right_arrow(); });
    ops.add("PanelManager.PanelMove_back_arrow", [this] { PanelMove_back_arrow(); });
}

} // namespace terminus
