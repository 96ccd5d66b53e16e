#pragma once

#include <deque>
#include <string>

#include "platform/engine.hpp"
#include "platform/wiring.hpp"

namespace terminus {

// Tells the player, on screen, what the log alone would keep from them: a saved game that could not be
// read, a save that could not be written. One notice at a time, over everything; a tap closes it, and it
// goes by itself after a while so that it never stands in the way for long.
class SaveNotice {
public:
    static constexpr float kShownFor = 12.0f;

    explicit SaveNotice(Engine& engine) : engine_(engine) {}

    SceneObject* Save_notice = nullptr;      // the panel; a tap on it closes the notice
    SceneObject* Save_notice_text = nullptr; // the words, inside the panel's frame

    void registerOperations(Operations& ops);
    void wire(Wiring& w);
    void Start();
    // Shows `text` now, or after the notices already waiting.
    void Show(std::string text);
    void Close();
    // Seconds until the notice shown closes by itself; infinity when none is shown.
    double secondsLeft() const;

private:
    void Update();

    Engine& engine_;
    std::deque<std::string> waiting_;
    float shownFor_ = 0;
};

} // namespace terminus
