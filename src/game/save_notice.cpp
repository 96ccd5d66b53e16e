/*
 * Queues texts and shows them one at a time on a single panel. Show, the tap and the timeout in
 * Update all go through Close, which hides the panel and raises the next waiting text, so the
 * queue moves on in one place only.
 */
#include "game/save_notice.hpp"

#include <algorithm>
#include <limits>

namespace terminus {

void SaveNotice::registerOperations(Operations& ops) {
    ops.add("SaveNotice.Close", [this] { Close(); });
}

void SaveNotice::wire(Wiring& w) {
    w.object("SaveNotice", "Save_notice", Save_notice);
    w.object("SaveNotice", "Save_notice_text", Save_notice_text);
}

void SaveNotice::Start() {
    engine_.onFrame([this] { Update(); });
}

void SaveNotice::Show(std::string text) {
    waiting_.push_back(std::move(text));
    // With no panel up, Close has nothing to take down and serves to bring up the text just
    // queued.
    if (!Save_notice->activeSelf()) Close();
}

// Closes the notice on screen and brings up the next one waiting.
void SaveNotice::Close() {
    Save_notice->setActive(false);
    if (waiting_.empty()) return;
    Save_notice_text->setText(std::move(waiting_.front()));
    waiting_.pop_front();
    Save_notice->setActive(true);
    shownFor_ = 0;
}

double SaveNotice::secondsLeft() const {
    if (!Save_notice || !Save_notice->activeSelf()) return std::numeric_limits<double>::infinity();
    return std::max(0.0, double(kShownFor - shownFor_));
}

void SaveNotice::Update() {
    if (!Save_notice->activeSelf()) return;
    shownFor_ += engine_.clock().deltaTime;
    if (shownFor_ >= kShownFor) Close();
}

} // namespace terminus
