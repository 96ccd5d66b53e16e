#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/log.hpp"

namespace terminus {

class AdSdk;
class AudioRecorder;
class Game;
class SceneObject;

// What the `print` and `expect` commands read, wherever the game runs: the script driver's headless game
// or the window's, through its console. The lists are taken: each print of them starts afresh.
struct Inspected {
    Game& game;
    AudioRecorder& audio;
    std::vector<LogEntry>& log; // since the last `print log`
    AdSdk& ads;
    std::vector<std::string>& urls; // opened since the last `print urls`
};

// A name or field the command cannot find, or a value that does not fit.
struct InspectError {
    std::string message;
};

// The object `tap NAME` taps: of the objects of that name (or the one "Controller.field" names), the
// first that is active in the hierarchy with its centre on screen. Throws InspectError saying why there
// is none.
SceneObject* tapTarget(Game& game, const std::string& name);

// The JSON line of a `print` command that parseScript has accepted (docs/automation.md). Throws
// InspectError.
nlohmann::ordered_json printCommand(const Inspected& from, const std::vector<std::string>& words);
// An accepted `expect` command: "" when it holds, else "expected ..., got ...". Throws InspectError.
std::string expectCommand(const Inspected& from, const std::vector<std::string>& words);

} // namespace terminus
