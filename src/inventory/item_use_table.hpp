#pragma once

#include <string_view>

namespace terminus::item_uses {

// What a use handler of the common shape tests, uses up and starts (see item_uses.def).
enum class Needs { Selected, Nothing };
enum class Box { Consume, KeepGaps };
enum class Then { Nothing, PanelChange, Start };

struct UseRule {
    std::string_view handler;
    int item;
    Needs needs;
    int sound; // effect number, -1 for none
    Box box;
    Then then;
    std::string_view sequence; // for Then::Start
};

// The handlers of the common shape, in table order.
inline constexpr UseRule kRules[] = {
#define ITEM_USE(handler, item, needs, sound, box, then, sequence)                                           \
    {#handler, item, Needs::needs, sound, Box::box, Then::then, sequence},
#define ITEM_USE_OWN(handler)
#include "inventory/item_uses.def"
#undef ITEM_USE
#undef ITEM_USE_OWN
};

// Every handler, in table order.
inline constexpr std::string_view kHandlers[] = {
#define ITEM_USE(handler, ...) #handler,
#define ITEM_USE_OWN(handler) #handler,
#include "inventory/item_uses.def"
#undef ITEM_USE
#undef ITEM_USE_OWN
};

constexpr const UseRule* findRule(std::string_view handler) {
    for (const UseRule& r : kRules)
        if (r.handler == handler) return &r;
    return nullptr;
}

} // namespace terminus::item_uses
