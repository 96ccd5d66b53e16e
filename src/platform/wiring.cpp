/*
 * Fills controllers' object pointers by scene name, and answers textual references such as
 * "Door.panels[2]" with the object or value behind them. Wiring calls look each name up once,
 * record the result and collect failures as messages instead of stopping. Held fields and values
 * are kept by address, so a lookup sees what they contain at that moment. Both lookups share one
 * parser, which uses index -1 for a reference without brackets.
 */
#include "platform/wiring.hpp"

#include <algorithm>
#include <charconv>

#include "platform/scene.hpp"

namespace terminus {

// Pads with zeros on the left: prefix "Lamp", number 7 and 3 digits give "Lamp007". A number
// already longer than that is kept whole, so 1234 gives "Lamp1234".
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
    // Recorded even when the lookup failed, so that resolve can tell a known field without an
    // object from an unknown field. The pointer is copied, so later changes to the slot do not
    // show here.
    records_.push_back({std::string(controller), std::string(field), -1, slot});
}

void Wiring::family(std::string_view controller, std::string_view field, std::span<SceneObject*> slots,
                    std::string_view prefix, int digits, std::span<const int> skip) {
    for (size_t i = 0; i < slots.size(); ++i) {
        slots[i] = nullptr;
        // A skipped slot stays null and adds neither an error nor a record.
        if (std::find(skip.begin(), skip.end(), int(i)) != skip.end()) continue;
        std::string name = familyName(prefix, int(i), digits);
        slots[i] = scene_.find(name);
        if (!slots[i])
            errors_.push_back(std::string(controller) + "." + std::string(field) + "[" + std::to_string(i) +
                              "]: no scene object named \"" + name + "\"");
        records_.push_back({std::string(controller), std::string(field), int(i), slots[i]});
    }
}

// A count of 0 marks a single slot. Its address is kept, so the slot must stay where it is for as
// long as references are resolved.
void Wiring::held(std::string_view controller, std::string_view field, SceneObject* const& slot) {
    held_.push_back({std::string(controller), std::string(field), &slot, 0});
}

void Wiring::held(std::string_view controller, std::string_view field, std::span<SceneObject* const> slots) {
    held_.push_back({std::string(controller), std::string(field), slots.data(), slots.size()});
}

namespace {

// "Controller.field" or "Controller.field[i]" taken apart; index -1 without brackets.
struct Reference {
    std::string_view controller, field;
    int index = -1;
};

std::optional<Reference> parseReference(std::string_view ref, std::string& error) {
    size_t dot = ref.find('.');
    if (dot == std::string_view::npos) {
        error = "not a controller field: " + std::string(ref);
        return std::nullopt;
    }
    Reference r{ref.substr(0, dot), ref.substr(dot + 1)};
    if (size_t open = r.field.find('['); open != std::string_view::npos) {
        // For "panels[12]", open is 6 and the size 10, so two characters are taken. For "panels["
        // the length wraps round to a huge number, substr stops at the end of the text, and the
        // empty digits are refused below.
        std::string_view digits = r.field.substr(open + 1, r.field.size() - open - 2);
        auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), r.index);
        // from_chars stops at the first character it cannot use, so "1x" is caught by p falling
        // short of the end. A negative index is refused because -1 already means no brackets.
        if (r.field.back() != ']' || ec != std::errc() || p != digits.data() + digits.size() || r.index < 0) {
            error = "bad index in " + std::string(ref);
            return std::nullopt;
        }
        r.field = r.field.substr(0, open);
    }
    return r;
}

} // namespace

SceneObject* Wiring::resolve(std::string_view ref, std::string* error) const {
    auto fail = [&](std::string message) -> SceneObject* {
        if (error) *error = std::move(message);
        return nullptr;
    };
    std::string why;
    auto r = parseReference(ref, why);
    if (!r) return fail(why);
    // Wired records are searched before held fields, so a field registered both ways answers with
    // the object found at wiring.
    for (const auto& rec : records_) {
        if (rec.controller == r->controller && rec.field == r->field && rec.index == r->index) {
            if (!rec.object) return fail(std::string(ref) + " refers to no scene object");
            return rec.object;
        }
    }
    for (const Held& h : held_) {
        if (h.controller != r->controller || h.field != r->field) continue;
        // True when the kind of field and the form of the reference disagree: a single slot given
        // an index, or a list given none.
        if ((h.count == 0) != (r->index < 0))
            return fail(std::string(ref) +
                        (h.count == 0 ? ": the field holds one object, not a list"
                                      : ": the field is a list; name one, as " + std::string(ref) + "[0]"));
        if (h.count > 0 && size_t(r->index) >= h.count)
            return fail(std::string(ref) + ": the list has " + std::to_string(h.count) + " entries");
        SceneObject* o = h.first[h.count == 0 ? 0 : size_t(r->index)];
        if (!o) return fail(std::string(ref) + " holds no scene object now");
        return o;
    }
    return fail("unknown controller field " + std::string(ref));
}

std::optional<Wiring::Value> Wiring::readValue(std::string_view ref, std::string* error) const {
    auto fail = [&](std::string message) -> std::optional<Value> {
        if (error) *error = std::move(message);
        return std::nullopt;
    };
    std::string why;
    auto r = parseReference(ref, why);
    if (!r) return fail(why);
    for (const ValueRecord& v : values_) {
        if (v.controller != r->controller || v.field != r->field) continue;
        if ((v.count == 0) != (r->index < 0))
            return fail(std::string(ref) +
                        (v.count == 0 ? ": the field is one value, not a list"
                                      : ": the field is a list; name one, as " + std::string(ref) + "[0]"));
        if (v.count > 0 && size_t(r->index) >= v.count)
            return fail(std::string(ref) + ": the list has " + std::to_string(v.count) + " entries");
        size_t i = v.count == 0 ? 0 : size_t(r->index);
        // The visit picks the pointer's real type; a single value is read as element 0.
        return std::visit([i](auto* p) { return Value(p[i]); }, v.first);
    }
    return fail("unknown controller value " + std::string(ref));
}

} // namespace terminus
