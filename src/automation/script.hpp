#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene.hpp"

namespace terminus {

class Game;

struct ScriptCommand {
    int line = 0;
    std::vector<std::string> words; // words[0] is the command
};

// Parses a script: one command a line, `#` starts a comment. Returns false and fills `error` with
// "FILE:LINE: message" for the first line that is not a known command with fitting arguments.
bool parseScript(const std::string& text, const std::string& fileName, std::vector<ScriptCommand>& out,
                 std::string& error);

struct ScriptOptions {
    std::string dataDirectory; // empty: a fresh temporary folder for this run
    std::uint64_t seed = 1;
    int fps = 60;
    ScreenSize screen{1080, 1920};
    bool echo = false;           // say each command on stderr as it runs (the demo)
    bool validate = false;       // check the game's invariants and its save after every command
    std::string assetsDirectory; // empty: the default
    std::string shotsDirectory;  // where `shot NAME` writes NAME.png (--shots DIR)
    // A player's first game: the "How to play" cards come as settings.txt says (--new-player). Else
    // the run plays as one who has seen them, so that scripts play as they always did.
    bool newPlayer = false;
    // The station's hum between actions, as the window plays it (--station-sounds). Else it stays off,
    // so that a script's record of sounds holds the effects alone.
    bool stationSounds = false;
    // Renders the screen as the window would show it into a PNG file at `path`; returns "" or what went
    // wrong. The program supplies it: the driver itself draws nothing.
    std::function<std::string(Game& game, const std::string& path)> shoot;
    // Called after every frame the driver steps, as a window would draw it (the benchmarks' frames).
    std::function<void(Game& game)> afterFrame;
};

// Exit statuses of a script run.
inline constexpr int kScriptOk = 0;
inline constexpr int kScriptExpectFailed = 1;
inline constexpr int kScriptError = 2;

// Raised by a command that cannot go on; carries the exit status and "FILE:LINE: message".
struct ScriptStop {
    int status;
    std::string message;
};

class ScriptDriver;

// One headless game played command by command: what `terminus script` runs, and the explorer's hands.
class ScriptSession {
public:
    ScriptSession(const ScriptOptions& options, std::ostream& out, std::ostream& err);
    ~ScriptSession();
    ScriptSession(const ScriptSession&) = delete;
    ScriptSession& operator=(const ScriptSession&) = delete;

    // Prepares the data folder and starts the game as the app does. Throws ScriptStop.
    void begin(const std::string& fileName);
    // One command as one engine event, then the checks of `validate`. Throws ScriptStop.
    void execute(const ScriptCommand& command);
    Game& game();
    // The sound effects played since the last call.
    std::vector<std::string> takeSounds();
    size_t urlsOpened() const;

private:
    std::unique_ptr<ScriptDriver> driver_;
};

// Plays a script headless. `out` gets only the JSON lines of `print`; `err` gets the diagnostics.
int runScript(const std::string& path, const ScriptOptions& options, std::ostream& out, std::ostream& err);
int runScriptText(const std::string& text, const std::string& fileName, const ScriptOptions& options,
                  std::ostream& out, std::ostream& err);

} // namespace terminus
