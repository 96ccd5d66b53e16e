/*
 * Runs typed developer commands against the live game, a few per frame. A submitted line is parsed
 * into word lists and queued; the per-frame update takes them in order until the queue is empty or
 * a command sets a time or frame to wait for. Errors of the inspection code are turned into the
 * console's own exception, which update catches, shows and answers by dropping the rest of the
 * queue.
 */
#include "console.hpp"

#include <charconv>
#include <filesystem>
#include <iostream>

#include "automation/inspect.hpp"
#include "automation/script.hpp"
#include "game/game.hpp"
#include "navigation/panel_manager.hpp"
#include "platform/clock.hpp"
#include "puzzles/pass_manager.hpp"
#include "state/game_data.hpp"
#include "state/game_data_manager.hpp"

namespace terminus {

namespace {

// from_chars takes no leading plus, so it is removed: "+1.5" gives 1.5. Text that does not start
// with a number gives 0.
double number(const std::string& s) {
    std::string_view v = s;
    if (!v.empty() && v.front() == '+') v.remove_prefix(1);
    double d = 0;
    std::from_chars(v.data(), v.data() + v.size(), d);
    return d;
}

// Reads the leading digits and stops at the first other character, so "12" gives 12; 0 when there
// are none.
long long integer(const std::string& s) {
    long long n = 0;
    std::from_chars(s.data(), s.data() + s.size(), n);
    return n;
}

} // namespace

void Console::say(const std::string& line) {
    lines_.push_back(line);
    while (lines_.size() > 200) lines_.pop_front();
}

void Console::emit(const std::string& line) {
    // endl flushes, so a program reading the output through a pipe gets the line at once.
    std::cout << line << std::endl;
    say(line);
}

// The line is echoed first, so that an error appears below it. A line that does not parse queues
// nothing.
void Console::submit(const std::string& line) {
    std::vector<ScriptCommand> commands;
    std::string error;
    say("> " + line);
    if (!parseScript(line, "console", commands, error)) {
        std::cerr << error << "\n";
        say(error);
        return;
    }
    for (auto& cmd : commands) queue_.push_back(std::move(cmd.words));
}

// The wait limits are tested before each command, so a command that sets one holds back those
// after it in the same call.
void Console::update() {
    const Clock& clock = c_.game.engine().clock();
    while (!queue_.empty()) {
        // The tolerance lets a frame through whose summed time is a rounding error short of the
        // target. A negative target means no wait.
        if (waitUntilTime_ >= 0 && clock.time + kTimeEpsilon < waitUntilTime_) return;
        if (clock.frame < waitUntilFrame_) return;
        waitUntilTime_ = -1;
        // Moved out of the queue before it runs, because a failure clears the queue.
        auto words = std::move(queue_.front());
        queue_.pop_front();
        // Each command is one engine event, as in the driver: what it changes is saved once, at its end.
        c_.game.beginEvent();
        try {
            // endEvent is called on both paths, so a failed command also closes the event it
            // began.
            execute(words);
            c_.game.endEvent();
        } catch (const Fail& f) {
            c_.game.endEvent();
            std::cerr << "console: " << f.message << "\n";
            say("console: " + f.message);
            // Like a script, the commands after a failure do not run.
            queue_.clear();
        }
    }
}

// Reads words by index without counting them, so a command must arrive with its arguments. Every
// refusal goes through fail(), which throws; update() catches that type only, hence the
// translations of InspectError.
void Console::execute(const std::vector<std::string>& w) {
    Game& game = c_.game;
    const std::string& c = w[0];
    auto object = [&](const std::string& name) {
        std::string why;
        SceneObject* o = game.resolve(name, &why);
        if (!o) fail(why);
        return o;
    };
    auto field = [&](const std::string& key) -> const SaveField& {
        const SaveField* f = findSaveField(key);
        if (!f) fail("unknown save field \"" + key + "\"");
        return *f;
    };
    if (c == "tap") {
        try {
            game.tap(Scene::screenCentre(*tapTarget(game, w[1]), game.engine().screen()));
        } catch (const InspectError& e) {
            fail(e.message);
        }
    } else if (c == "tap-at") {
        game.tap({float(number(w[1])), float(number(w[2]))});
    } else if (c == "drag") {
        // No frames pass between the events here: the window's own frames go on meanwhile.
        Vec2 a{float(number(w[1])), float(number(w[2]))}, b{float(number(w[3])), float(number(w[4]))};
        long long steps = w.size() > 5 ? integer(w[5]) : 10;
        if (steps < 1 || steps > 100000) fail("drag: STEPS must be from 1 to 100000");
        game.press(a);
        // Starts at 1 because the press was already at the first point. From x = 0 to 100 in 4
        // steps the drags are at 25, 50, 75 and 100, so the last one is on the release point.
        for (long long i = 1; i <= steps; ++i) {
            float t = float(i) / float(steps);
            game.drag({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
        }
        game.release(b);
    } else if (c == "slide") {
        SceneObject* o = object(w[1]);
        if (!o->slider()) fail("\"" + w[1] + "\" is not a slider");
        game.slide(o, float(number(w[2])));
    } else if (c == "call") {
        std::optional<int> arg;
        if (w.size() > 2) arg = int(integer(w[2]));
        if (auto e = game.engine().operations().call(w[1], arg)) fail(*e);
    } else if (c == "start") {
        // Checked here so that an unknown name is reported and does not reach the sequencer.
        if (!game.engine().routines().sequence(w[1])) fail("unknown sequence \"" + w[1] + "\"");
        game.engine().sequencer().start(w[1]);
    } else if (c == "goto") {
        game.panels().SetView(float(number(w[1])), float(number(w[2])));
        game.panels().SetArrows();
    } else if (c == "wait") {
        double s = number(w[1]);
        if (s < 0 || s > 86400) fail("wait: SECONDS must be from 0 to 86400");
        // An absolute time: at 10 s, "wait 2.5" holds the queue until 12.5 s.
        waitUntilTime_ = game.engine().clock().time + s;
    } else if (c == "frames") {
        long long n = integer(w[1]);
        if (n < 0 || n > 10000000) fail("frames: N must be from 0 to 10000000");
        waitUntilFrame_ = game.engine().clock().frame + std::uint64_t(n);
    } else if (c == "pause" || c == "resume") {
        game.pause(c == "pause");
    } else if (c == "restart") {
        // Being a failure, it also drops the commands queued behind it.
        fail("restart: close the window and start the game again");
    } else if (c == "set") {
        if (!fieldFromText(*game.store().data, field(w[1]), w[2]))
            fail("bad value \"" + w[2] + "\" for " + w[1]);
    } else if (c == "answer") {
        const std::string& m = w[1];
        // "M12" gives 12. A word without the M, or with nothing after it, gives -1 and is refused
        // by the range test.
        long long mystery = m.size() >= 2 && m[0] == 'M' ? integer(m.substr(1)) : -1;
        if (mystery < 0 || mystery > 17 || m.size() < 2) fail("answer: no mystery \"" + m + "\" (M0 to M17)");
        std::string why;
        // The words from the third on are the answer; the puzzle code says why when it refuses
        // them.
        if (!game.puzzles().SetAnswer(int(mystery), std::vector<std::string>(w.begin() + 2, w.end()), why))
            fail("answer " + m + ": " + why);
    } else if (c == "seed") {
        c_.random.reseed(std::uint64_t(integer(w[1])));
    } else if (c == "ads") {
        // Any word other than "ok" and "fail" selects Never.
        c_.ads.setMode(w[1] == "ok"     ? AdSdk::Mode::Ok
                       : w[1] == "fail" ? AdSdk::Mode::Fail
                                        : AdSdk::Mode::Never);
    } else if (c == "shot") {
        std::error_code ec;
        std::filesystem::create_directories(c_.shotsDirectory, ec);
        c_.shoot((std::filesystem::path(c_.shotsDirectory) / (w[1] + ".png")).string());
        // The picture is of the next frame: the commands after it wait for that frame.
        waitUntilFrame_ = game.engine().clock().frame + 1;
    } else if (c == "print") {
        print(w);
    } else if (c == "expect") {
        expect(w);
    }
}

// Built anew for each command from the game and its recorders, for print and expect to share.
Inspected Console::inspected() {
    return {c_.game, c_.audio, c_.log.entries, c_.ads, c_.urls.opened};
}

void Console::print(const std::vector<std::string>& w) {
    try {
        emit(printCommand(inspected(), w).dump());
    } catch (const InspectError& e) {
        fail(e.message);
    }
}

// An empty mismatch means the expectation held. Otherwise it fails like any command, and so stops
// the commands after it.
void Console::expect(const std::vector<std::string>& w) {
    std::string mismatch;
    try {
        mismatch = expectCommand(inspected(), w);
    } catch (const InspectError& e) {
        fail(e.message);
    }
    if (!mismatch.empty()) fail(mismatch);
    say("ok");
}

} // namespace terminus
