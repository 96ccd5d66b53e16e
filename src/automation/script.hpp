#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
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
    std::string assetsDirectory; // empty: the default
    std::string shotsDirectory;  // where `shot NAME` writes NAME.png (--shots DIR)
    // Renders the screen as the window would show it into a PNG file at `path`; returns "" or what went
    // wrong. The program supplies it: the driver itself draws nothing.
    std::function<std::string(Game& game, const std::string& path)> shoot;
};

// Exit statuses of a script run.
inline constexpr int kScriptOk = 0;
inline constexpr int kScriptExpectFailed = 1;
inline constexpr int kScriptError = 2;

// Plays a script headless. `out` gets only the JSON lines of `print`; `err` gets the diagnostics.
int runScript(const std::string& path, const ScriptOptions& options, std::ostream& out, std::ostream& err);
int runScriptText(const std::string& text, const std::string& fileName, const ScriptOptions& options,
                  std::ostream& out, std::ostream& err);

} // namespace terminus
