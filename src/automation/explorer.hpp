#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

namespace terminus {

class Game;

// The random explorer: a headless player that taps whatever it can see, waits, drags, pauses, kills and
// restarts the app, and checks after every action that the game is sound and that the player is not
// stuck. Each run starts on an empty data folder after a random number of the walkthrough's steps, so
// that runs look around the whole station; at its end the walkthrough's remaining steps finish the game
// from where the run left it. A failure stops everything and comes out as a script that replays it.
struct ExploreOptions {
    std::uint64_t seed = 1;
    int runs = 10;
    long long actions = 10000; // over all runs, shared out evenly
    bool finish = true;        // finish each run with the walkthrough
    // The lock explorer: no walkthrough at all, and standing behind a lock that holds is a failure.
    bool locks = false;
    std::string walkthrough; // the walkthrough script; empty: the one next to the shipped assets
    std::string assetsDirectory;
    std::string failureDirectory = "."; // where a failing run's script is written
    std::string scriptsDirectory;       // if set, every passing run's script is written there too
    int fps = 60;
    bool newPlayer = false; // each run starts as a first-time player (--new-player)
    // Called after each random action with its number, before the checks: tests plant faults with it.
    std::function<void(Game&, long long)> afterAction;
};

// No control answers for longer than this while input is blocked: the longest sequence that covers the
// screen, train A's shunting after item 003 is set down, leaves the player without a control for 25.4 s.
inline constexpr double kLongestBlockSeconds = 30;
// This many taps in a row on visible controls that change nothing means the player is stuck. One tap in
// four is looked at, so this stands for about 400 taps.
inline constexpr int kDeadTapsInARow = 100;

// The walkthrough next to the assets: ASSETS/../tests/scenarios/walkthrough.tscript.
std::string defaultWalkthroughPath(const std::string& assetsDirectory);

// Exit status: 0 every run was sound, 1 a run found a fault (its script is written and printed on
// `err`), 2 the explorer could not start (content, walkthrough). One JSON line per run and a total go to
// `out`.
int explore(const ExploreOptions& options, std::ostream& out, std::ostream& err);

} // namespace terminus
