#include "platform/sequencer.hpp"

#include <algorithm>
#include <cassert>
#include <limits>

#include "platform/log.hpp"

namespace terminus {
namespace {
Sequencer* gResuming = nullptr;
}

Sequencer::Sequencer(const Clock& clock, const Tweens& tweens, const NamedRoutines& routines, LogSink& log)
    : clock_(clock), tweens_(tweens), routines_(routines), log_(log) {}

Sequencer::~Sequencer() = default;

Sequencer& Sequencer::current() {
    assert(gResuming && "a wait outside of a running sequence");
    return *gResuming;
}

void Sequencer::start(Task task, std::string name) {
    if (!task.valid()) return;
    auto entry = std::make_unique<Entry>();
    entry->name = std::move(name);
    entry->leaf = task.handle();
    entry->root = std::move(task);
    Entry* e = entry.get();
    // Register before running, so that a sequence that starts another one keeps the start order.
    entries_.push_back(std::move(entry));
    if (!resume(*e)) {
        auto it = std::find_if(entries_.begin(), entries_.end(), [e](const auto& p) { return p.get() == e; });
        finish(size_t(it - entries_.begin()));
    }
}

bool Sequencer::start(const std::string& name) {
    const auto* factory = routines_.sequence(name);
    if (!factory) {
        log_.error("No timed sequence named \"" + name + "\" to start.");
        return false;
    }
    start((*factory)(), name);
    return true;
}

void Sequencer::invoke(std::string name, float delay) {
    calls_.push_back({std::move(name), clock_.time + double(delay), clock_.frame});
}

bool Sequencer::resume(Entry& e) {
    Sequencer* outerSeq = gResuming;
    Entry* outerEntry = resuming_;
    gResuming = this;
    resuming_ = &e;
    e.wake = WakeKind::Running;
    coro::coroutine_handle<> leaf = e.leaf;
    leaf.resume();
    gResuming = outerSeq;
    resuming_ = outerEntry;
    return !e.root.done();
}

void Sequencer::finish(size_t index) {
    std::unique_ptr<Entry> e = std::move(entries_[index]);
    entries_.erase(entries_.begin() + std::ptrdiff_t(index));
    // A failure inside a sequence is a bug: it is logged and carried out to whoever drove the frame.
    if (auto ex = e->root.handle().promise().exception) {
        log_.error("Timed sequence \"" + e->name + "\" stopped with an error.");
        std::rethrow_exception(ex);
    }
}

void Sequencer::suspendUntilTime(coro::coroutine_handle<> h, double time) {
    assert(resuming_);
    resuming_->leaf = h;
    resuming_->wake = WakeKind::Time;
    resuming_->time = time;
    resuming_->suspendedFrame = clock_.frame;
}

void Sequencer::suspendForFrame(coro::coroutine_handle<> h) {
    assert(resuming_);
    resuming_->leaf = h;
    resuming_->wake = WakeKind::Frame;
    resuming_->suspendedFrame = clock_.frame;
}

void Sequencer::suspendForTween(coro::coroutine_handle<> h, TweenId id) {
    assert(resuming_);
    resuming_->leaf = h;
    resuming_->wake = WakeKind::Tween;
    resuming_->tween = id;
    resuming_->suspendedFrame = clock_.frame;
}

bool Sequencer::due(const Entry& e) const {
    switch (e.wake) {
    case WakeKind::Running: return false;
    case WakeKind::Frame: return clock_.frame > e.suspendedFrame;
    case WakeKind::Time: return clock_.frame > e.suspendedFrame && clock_.time + kTimeEpsilon >= e.time;
    case WakeKind::Tween: return tweens_.isDone(e.tween);
    }
    return false;
}

double Sequencer::nextDue() const {
    double next = std::numeric_limits<double>::infinity();
    for (const auto& e : entries_) next = std::min(next, e->wake == WakeKind::Time ? e->time : clock_.time);
    for (const Call& c : calls_) next = std::min(next, c.due);
    return next;
}

void Sequencer::resumeDue() {
    // Sequences started during this pass ran up to their first wait already; they are not resumed again
    // in the same frame, because their waits are stamped with this frame.
    // Sequences started meanwhile are appended and drop out of the list only inside their own start, so
    // the index of the one being resumed stays valid.
    for (size_t i = 0; i < entries_.size();) {
        if (due(*entries_[i]) && !resume(*entries_[i])) {
            finish(i);
            continue;
        }
        ++i;
    }
}

void Sequencer::runDueCalls() {
    // Calls queued by the calls run here wait for a later frame.
    std::vector<Call> due;
    for (size_t i = 0; i < calls_.size();) {
        if (clock_.frame > calls_[i].queuedFrame && clock_.time + kTimeEpsilon >= calls_[i].due) {
            due.push_back(std::move(calls_[i]));
            calls_.erase(calls_.begin() + std::ptrdiff_t(i));
        } else {
            ++i;
        }
    }
    for (const auto& c : due) {
        if (const auto* fn = routines_.call(c.name)) {
            (*fn)();
        } else if (routines_.sequence(c.name)) {
            start(c.name);
        } else {
            log_.error("No method named \"" + c.name + "\" to call.");
        }
    }
}

std::vector<std::string> Sequencer::runningNames() const {
    std::vector<std::string> out;
    for (const auto& e : entries_) out.push_back(e->name);
    return out;
}

bool Sequencer::isRunning(const std::string& name) const {
    for (const auto& e : entries_)
        if (e->name == name) return true;
    return false;
}

void WaitSeconds::await_suspend(coro::coroutine_handle<> h) const {
    Sequencer& s = Sequencer::current();
    s.suspendUntilTime(h, s.clock().time + double(seconds));
}

void WaitFrame::await_suspend(coro::coroutine_handle<> h) const {
    Sequencer::current().suspendForFrame(h);
}

bool WaitTween::await_ready() const {
    return Sequencer::current().tweens().isDone(id);
}

void WaitTween::await_suspend(coro::coroutine_handle<> h) const {
    Sequencer::current().suspendForTween(h, id);
}

} // namespace terminus
