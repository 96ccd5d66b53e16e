#include "platform/wiring.hpp"

#include <algorithm>
#include <charconv>

#include "platform/scene.hpp"

namespace terminus {

std::string familyName(std::string_view prefix, int number, int digits) {
    std::string n = std::to_string(number);
    if (int(n.size()) < digits) n.insert(0, size_t(digits) - n.size(), '0');
    return std::string(prefix) + n;
}

void Wiring::object(std::string_view controller, std::string_view field, SceneObject*& slot) {
    object(controller, field, field, slot);
}

void Wiring::object(std::string_view controller, std::string_view field, std::string_view objectName,
                    SceneObject*& slot) {
    slot = scene_.find(objectName);
    if (!slot)
        errors_.push_back(std::string(controller) + "." + std::string(field) + ": no scene object named \"" +
                          std::string(objectName) + "\"");
    records_.push_back({std::string(controller), std::string(field), -1, slot});
}

void Wiring::family(std::string_view controller, std::string_view field, std::span<SceneObject*> slots,
                    std::string_view prefix, int digits, std::span<const int> skip) {
    for (size_t i = 0; i < slots.size(); ++i) {
        slots[i] = nullptr;
        if (std::find(skip.begin(), skip.end(), int(i)) != skip.end()) continue;
        std::string name = familyName(prefix, int(i), digits);
        slots[i] = scene_.find(name);
        if (!slots[i])
            errors_.push_back(std::string(controller) + "." + std::string(field) + "[" + std::to_string(i) +
                              "]: no scene object named \"" + name + "\"");
        records_.push_back({std::string(controller), std::string(field), int(i), slots[i]});
    }
}

SceneObject* Wiring::resolve(std::string_view ref, std::string* error) const {
    auto fail = [&](std::string message) -> SceneObject* {
        if (error) *error = std::move(message);
        return nullptr;
    };
    size_t dot = ref.find('.');
    if (dot == std::string_view::npos) return fail("not a controller field: " + std::string(ref));
    std::string_view controller = ref.substr(0, dot), field = ref.substr(dot + 1);
    int index = -1;
    if (size_t open = field.find('['); open != std::string_view::npos) {
        if (field.back() != ']') return fail("bad index in " + std::string(ref));
        std::string_view digits = field.substr(open + 1, field.size() - open - 2);
        auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
        if (ec != std::errc() || p != digits.data() + digits.size() || index < 0)
            return fail("bad index in " + std::string(ref));
        field = field.substr(0, open);
    }
    for (const auto& r : records_) {
        if (r.controller == controller && r.field == field && r.index == index) {
            if (!r.object) return fail(std::string(ref) + " refers to no scene object");
            return r.object;
        }
    }
    return fail("unknown controller field " + std::string(ref));
}

} // namespace terminus
