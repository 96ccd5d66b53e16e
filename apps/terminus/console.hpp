#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "automation/inspect.hpp"
#include "desktop.hpp"
#include "platform/services.hpp"

namespace terminus {

class Game;

// The developer console: the script driver's commands (docs/automation.md) on the running game. `print`
// writes its JSON line on stdout as the driver does, and the console shows it too. `wait` and `frames`
// hold the commands after them until that much game time or that many frames have passed; `restart` is
// the one command the window does not take.
class Console {
public:
    struct Context {
        Game& game;
        AudioRecorder& audio;
        DesktopUrlOpener& urls;
        ConsoleLog& log;
        AdSdk& ads;
        Random& random;
        // Asks the window for a picture of its next frame at this path.
        std::function<void(const std::string& path)> shoot;
        std::string shotsDirectory;
    };

    explicit Console(Context context) : c_(std::move(context)) {}

    // Checks one line and queues it; a line that is not a command says why at once.
    void submit(const std::string& line);
    // Runs the queued commands, up to one that has to wait. Call once a frame, after the game's frame.
    void update();
    bool idle() const { return queue_.empty(); }
    // What the console shows, the latest last.
    const std::deque<std::string>& lines() const { return lines_; }
    void say(const std::string& line);

    // The line being typed, and the ones typed before.
    bool open = false;
    std::string input;
    std::vector<std::string> history;
    std::size_t historyPos = 0;

private:
    struct Fail {
        std::string message;
    };
    [[noreturn]] void fail(const std::string& message) { throw Fail{message}; }
    void execute(const std::vector<std::string>& w);
    void print(const std::vector<std::string>& w);
    void expect(const std::vector<std::string>& w);
    Inspected inspected();
    void emit(const std::string& json);

    Context c_;
    std::deque<std::vector<std::string>> queue_;
    std::deque<std::string> lines_;
    double waitUntilTime_ = -1;
    std::uint64_t waitUntilFrame_ = 0;
};

} // namespace terminus
