#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/clock.hpp"
#include "platform/registry.hpp"
#include "platform/task.hpp"
#include "platform/tween.hpp"

namespace terminus {

class LogSink;

// Runs timed sequences. Starting one runs it at once up to its first wait; the starter never waits.
// A suspended sequence resumes in a later frame, when its wait is over (see Engine::step for the order).
class Sequencer {
public:
    Sequencer(const Clock& clock, const Tweens& tweens, const NamedRoutines& routines, LogSink& log);
    ~Sequencer();
    Sequencer(const Sequencer&) = delete;
    Sequencer& operator=(const Sequencer&) = delete;

    void start(Task task, std::string name);
    // Starts a registered sequence; an unknown name is logged as an error. Returns whether it started.
    bool start(const std::string& name);
    // Calls a registered method (or starts a registered sequence) by name after `delay` seconds.
    void invoke(std::string name, float delay);

    // Resumes every sequence whose wait is over, in the order they were started.
    void resumeDue();
    // Runs every delayed call that is due.
    void runDueCalls();

    std::vector<std::string> runningNames() const;
    size_t running() const { return entries_.size(); }
    bool isRunning(const std::string& name) const;
    size_t pendingCalls() const { return calls_.size(); }
    // The clock time at which the next sequence or delayed call is due: the current time when one waits
    // for a frame or a tween, infinity when none waits at all. A front end that sleeps while nothing
    // moves wakes for it.
    double nextDue() const;

    // Used by the wait awaiters; only valid while a sequence is being resumed.
    static Sequencer& current();
    void suspendUntilTime(coro::coroutine_handle<> h, double time);
    void suspendForFrame(coro::coroutine_handle<> h);
    void suspendForTween(coro::coroutine_handle<> h, TweenId id);
    const Clock& clock() const { return clock_; }
    const Tweens& tweens() const { return tweens_; }

private:
    enum class WakeKind { Running, Time, Frame, Tween };
    struct Entry {
        std::string name;
        Task root;
        coro::coroutine_handle<> leaf;
        WakeKind wake = WakeKind::Running;
        double time = 0;
        std::uint64_t suspendedFrame = 0;
        TweenId tween = 0;
    };
    struct Call {
        std::string name;
        double due;
        std::uint64_t queuedFrame;
    };
    bool due(const Entry& e) const;
    // Resumes one entry; returns false when it finished (and must be dropped).
    bool resume(Entry& e);
    void finish(size_t index);

    const Clock& clock_;
    const Tweens& tweens_;
    const NamedRoutines& routines_;
    LogSink& log_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<Call> calls_;
    Entry* resuming_ = nullptr;
};

// Waits, for use inside a sequence: `co_await WaitSeconds{0.7f};`, `co_await WaitFrame{};`,
// `co_await WaitTween{id};`.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

struct WaitTween {
    TweenId id;
    bool await_ready() const;
    void await_suspend(coro::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

} // namespace terminus
