#pragma once

#include <memory>
#include <string>

#include "platform/engine.hpp"
#include "platform/wiring.hpp"
#include "state/game_data.hpp"
#include "state/stats.hpp"

namespace terminus {

class AdSdk;

// The record of play: how long the player has been at the game under way (from Start or Continue, while
// the game is on screen: menus and panels count, the title, full-screen adverts and a paused app do not),
// the hints and answers opened, and at the escape a card over the title with this escape's record beside
// the best so far. It lives in `stats.txt` beside the save; the save itself never carries it. The menu
// also shows how far the player is, from the save.
class PlayRecord {
public:
    // Counted time reaches the disk at least this often, so a kill loses little of it.
    static constexpr double kWriteEverySeconds = 30;

    PlayRecord(Engine& engine, FileSystem& files, LogSink& log, std::string dataDirectory, AdSdk* ads);

    SceneObject* Record_card = nullptr;   // over the title after an escape; a tap closes it
    SceneObject* Record_text = nullptr;   // its words
    SceneObject* Menu_progress = nullptr; // the menu's line of progress

    void registerOperations(Operations& ops);
    void wire(Wiring& w);
    void Start();

    // The player left the title for the game (Start or Continue).
    void GameStarted();
    // A new game: its count starts from nothing.
    void NewGame();
    // Back at the title without escaping.
    void LeftGame();
    void HintOpened();
    void AnswerOpened();
    // The way out was taken: the count stops.
    void Escaping();
    // The ending has brought the player back to the title: the escape's record is kept and shown.
    void Escaped(const GameData& record);
    void ShowProgress(const GameData& record);
    void CloseCard();
    void Pause(bool paused);
    void Quit();

    const PlayStats& stats() const { return stats_; }
    bool counting() const { return playing_ && !paused_; }

    // "1:02:03", or "4:05" under an hour.
    static std::string clockText(double seconds);

private:
    void Update();
    void write(bool durable);

    Engine& engine_;
    AdSdk* ads_;
    StatsFile file_;
    PlayStats stats_;
    bool playing_ = false;
    bool paused_ = false;
    double unwritten_ = 0; // counted seconds since the last write
};

} // namespace terminus
