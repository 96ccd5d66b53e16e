/*
 * Runs the cards from a single number, card_: -1 means none is up, otherwise it is the index of
 * the card shown. Show opens the panel at card 0, Next advances, and Skip closes everything. Next
 * and Skip do nothing while no card is up.
 */
#include "navigation/how_to_play.hpp"

#include "audio/sound_manager.hpp"
#include "navigation/options_page.hpp"

namespace terminus {

void HowToPlay::registerOperations(Operations& ops) {
    ops.add("HowToPlay.Next", [this] { Next(); });
    ops.add("HowToPlay.Skip", [this] { Skip(); });
}

void HowToPlay::wire(Wiring& w) {
    w.object("HowToPlay", "HowTo_panel", HowTo_panel);
    w.family("HowToPlay", "HowTo_card", HowTo_card, "HowTo_card", 0);
    w.value("HowToPlay", "card", card_);
}

void HowToPlay::GameStarted() {
    // Without an options page nothing can tell whether the cards were seen, so they are not shown
    // unasked.
    if (!optionsPage || optionsPage->settings().howToPlaySeen) return;
    Show();
}

void HowToPlay::Show() {
    // Seen once shown: a player who quits half-way is not met by them again, and "More options" has them.
    if (optionsPage) optionsPage->HowToPlaySeen();
    HowTo_panel->setActive(true);
    showCard(0);
}

void HowToPlay::Next() {
    if (card_ < 0) return;
    // On the last of six cards card_ is 5 and 6 < 6 fails, so Skip ends the run and plays the
    // sound itself.
    if (card_ + 1 < kCards) {
        if (soundManager) soundManager->Play_SE_033();
        showCard(card_ + 1);
    } else {
        Skip();
    }
}

void HowToPlay::Skip() {
    if (card_ < 0) return;
    if (soundManager) soundManager->Play_SE_033();
    card_ = -1;
    for (SceneObject* c : HowTo_card) c->setActive(false);
    HowTo_panel->setActive(false);
}

void HowToPlay::showCard(int index) {
    card_ = index;
    for (int i = 0; i < kCards; ++i) HowTo_card[size_t(i)]->setActive(i == index);
}

} // namespace terminus
