/*
 * Maps text names to callables in two separate registries. Operations wraps functions with and
 * without an argument into one signature and records which kind each is, so that call() can check
 * the argument before running it. NamedRoutines keeps task factories apart from plain calls and
 * only hands out pointers to them, leaving the caller to invoke them. Each name is meant to be
 * registered once per map; looking up an unknown one gives null, an empty optional or an error
 * text.
 */
#include "platform/registry.hpp"

#include <cassert>

namespace terminus {

void Operations::add(std::string name, std::function<void()> fn) {
    // emplace keeps an existing entry, so where asserts are compiled out a second registration is
    // dropped and the first stays in force.
    [[maybe_unused]] bool fresh =
        entries_
            .emplace(std::move(name), Entry{Arity::None, [fn = std::move(fn)](std::optional<int>) { fn(); }})
            .second;
    assert(fresh && "operation registered twice");
}

void Operations::addInt(std::string name, std::function<void(int)> fn) {
    // The wrapper dereferences the argument unchecked, relying on call() to have turned away a
    // missing one.
    [[maybe_unused]] bool fresh =
        entries_
            .emplace(std::move(name),
                     Entry{Arity::Int, [fn = std::move(fn)](std::optional<int> a) { fn(*a); }})
            .second;
    assert(fresh && "operation registered twice");
}

const Operations::Entry* Operations::find(std::string_view name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second;
}

std::optional<Operations::Arity> Operations::arity(std::string_view name) const {
    const Entry* e = find(name);
    if (!e) return std::nullopt;
    return e->arity;
}

std::optional<std::string> Operations::call(std::string_view name, std::optional<int> argument) const {
    const Entry* e = find(name);
    if (!e) return "unknown operation \"" + std::string(name) + "\"";
    if (e->arity == Arity::Int && !argument)
        return "operation " + std::string(name) + " needs an integer argument";
    if (e->arity == Arity::None && argument) return "operation " + std::string(name) + " takes no argument";
    e->fn(argument);
    return std::nullopt;
}

std::vector<std::string> Operations::names() const {
    std::vector<std::string> out;
    // Names come out in the map's sorted order, not in order of registration.
    for (const auto& [name, _] : entries_) out.push_back(name);
    return out;
}

void NamedRoutines::addSequence(std::string name, std::function<Task()> factory) {
    [[maybe_unused]] bool fresh = sequences_.emplace(std::move(name), std::move(factory)).second;
    assert(fresh && "sequence registered twice");
}

void NamedRoutines::addCall(std::string name, std::function<void()> fn) {
    [[maybe_unused]] bool fresh = calls_.emplace(std::move(name), std::move(fn)).second;
    assert(fresh && "delayed call registered twice");
}

const std::function<Task()>* NamedRoutines::sequence(std::string_view name) const {
    auto it = sequences_.find(name);
    // std::map does not move its elements, so the pointer stays valid while more sequences are
    // added.
    return it == sequences_.end() ? nullptr : &it->second;
}

const std::function<void()>* NamedRoutines::call(std::string_view name) const {
    auto it = calls_.find(name);
    return it == calls_.end() ? nullptr : &it->second;
}

std::vector<std::string> NamedRoutines::sequenceNames() const {
    std::vector<std::string> out;
    for (const auto& [name, _] : sequences_) out.push_back(name);
    return out;
}

} // namespace terminus
