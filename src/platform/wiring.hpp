#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace terminus {

class Scene;
class SceneObject;

// Connects controller fields to scene objects by name when the scene starts, and remembers every
// connection so that "Controller.field" and "Controller.field[i]" can name objects later (driver, console).
class Wiring {
public:
    explicit Wiring(const Scene& scene) : scene_(scene) {}

    void object(std::string_view controller, std::string_view field, SceneObject*& slot);
    void object(std::string_view controller, std::string_view field, std::string_view objectName,
                SceneObject*& slot);
    // field[i] := object `prefix` + i (digits: 0 = plain number, else zero-padded); numbers in `skip`
    // are gaps of the family and stay null.
    void family(std::string_view controller, std::string_view field, std::span<SceneObject*> slots,
                std::string_view prefix, int digits, std::span<const int> skip = {});

    // A field the controller fills itself as it plays (the last object hit, the slots it copies): named
    // for the driver and the console, and read when it is named, so it says what the field holds now.
    void held(std::string_view controller, std::string_view field, SceneObject* const& slot);
    void held(std::string_view controller, std::string_view field, std::span<SceneObject* const> slots);

    // A controller's own scalar fields (flags, counters, positions), read by `print value`.
    using Value = std::variant<bool, int, float>;
    template <class T> void value(std::string_view controller, std::string_view field, const T& v) {
        values_.push_back({std::string(controller), std::string(field), Ref(&v), 0});
    }
    template <class T, size_t N>
    void value(std::string_view controller, std::string_view field, const std::array<T, N>& v) {
        values_.push_back({std::string(controller), std::string(field), Ref(v.data()), N});
    }
    // "PanelManager.isShowReward", "ItemController.isUseItems[3]"; nothing and `error` when no such field.
    std::optional<Value> readValue(std::string_view reference, std::string* error = nullptr) const;

    const std::vector<std::string>& errors() const { return errors_; }

    // "PanelManager.left_arrow", "ItemController.doubleClickObjs[5]"; null when no field has that name.
    SceneObject* resolve(std::string_view reference, std::string* error = nullptr) const;

    struct Record {
        std::string controller, field;
        int index; // -1 for a single field
        SceneObject* object;
    };
    const std::vector<Record>& records() const { return records_; }

private:
    using Ref = std::variant<const bool*, const int*, const float*>;
    struct Held {
        std::string controller, field;
        SceneObject* const* first;
        size_t count; // 0: a single field
    };
    struct ValueRecord {
        std::string controller, field;
        Ref first;
        size_t count; // 0: a single field
    };

    const Scene& scene_;
    std::vector<std::string> errors_;
    std::vector<Record> records_;
    std::vector<Held> held_;
    std::vector<ValueRecord> values_;
};

std::string familyName(std::string_view prefix, int number, int digits);

} // namespace terminus
