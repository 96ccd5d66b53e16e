#pragma once

#include <span>
#include <string>
#include <string_view>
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
    const Scene& scene_;
    std::vector<std::string> errors_;
    std::vector<Record> records_;
};

std::string familyName(std::string_view prefix, int number, int digits);

} // namespace terminus
