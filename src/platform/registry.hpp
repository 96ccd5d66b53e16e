#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/task.hpp"

namespace terminus {

// Public operations by "Controller.Operation". Scene bindings, the script driver and the dev console all
// call through here, so a name means the same thing everywhere.
class Operations {
public:
    enum class Arity { None, Int };
    using Fn = std::function<void(std::optional<int>)>;

    void add(std::string name, std::function<void()> fn);
    void addInt(std::string name, std::function<void(int)> fn);

    bool has(std::string_view name) const { return find(name) != nullptr; }
    std::optional<Arity> arity(std::string_view name) const;
    // Runs the operation; returns an error message when the name or the argument does not fit.
    std::optional<std::string> call(std::string_view name, std::optional<int> argument) const;
    std::vector<std::string> names() const;

private:
    struct Entry {
        Arity arity;
        Fn fn;
    };
    const Entry* find(std::string_view name) const;
    std::map<std::string, Entry, std::less<>> entries_;
};

// Timed sequences and plain methods that the game starts or calls by their method name as text
// ("SliderNum_1", "M0_ClearJudge_Delay", a delayed call after a double tap).
class NamedRoutines {
public:
    void addSequence(std::string name, std::function<Task()> factory);
    void addCall(std::string name, std::function<void()> fn);

    const std::function<Task()>* sequence(std::string_view name) const;
    const std::function<void()>* call(std::string_view name) const;
    std::vector<std::string> sequenceNames() const;

private:
    std::map<std::string, std::function<Task()>, std::less<>> sequences_;
    std::map<std::string, std::function<void()>, std::less<>> calls_;
};

} // namespace terminus
