#pragma once

#include <array>

#include "platform/engine.hpp"
#include "platform/wiring.hpp"

namespace terminus {

class OptionsPage;
class SoundManager;

// The "How to play" cards: on a player's first game, when Start or Continue leaves the title, a few cards
// over the first view teach the gestures, one a card. A tap moves on, Skip ends them. They are shown once
// by themselves (`settings.txt` remembers it) and again whenever "More options" asks. They only switch
// their own objects: the game's sequences run on under them and the save is never touched.
class HowToPlay {
public:
    static constexpr int kCards = 6;

    explicit HowToPlay(Engine& engine) : engine_(engine) {}

    OptionsPage* optionsPage = nullptr;
    SoundManager* soundManager = nullptr;

    SceneObject* HowTo_panel = nullptr; // over everything; takes every tap while a card is up
    std::array<SceneObject*, kCards> HowTo_card{};

    void registerOperations(Operations& ops);
    void wire(Wiring& w);

    // The player left the title: the cards come on the first game only.
    void GameStarted();
    void Show();
    void Next();
    void Skip();

private:
    void showCard(int index);

    Engine& engine_;
    int card_ = -1; // the card up, or -1
};

} // namespace terminus
