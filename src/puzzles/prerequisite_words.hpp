#pragma once

#include <array>

#include "puzzles/pass_manager.hpp"

// What a right answer says when something elsewhere must come first (the message `Slider2`), by mystery:
// the thing still missing in the station's words, never how to set it right. Mysteries without a
// prerequisite have none. terminus check measures each against the message's panel.
namespace terminus::prerequisite_words {

// clang-format off
constexpr std::array<const char*, kMysteries> kWords = {
    nullptr,
    nullptr,
    "Right, but the lock holds\nfast: the heart sign on\nthis platform is still bare.",    // M2, item 002
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    "Right, but the lock will\nnot turn while the machine\non this platform is dead.",     // M7, item 007
    nullptr,
    nullptr,
    "Right, but the lamps do\nnothing while the bottle\nstand here stands empty.",         // M10, item 014
    "Right, but the door will\nnot open while the hook in\nthe station office is bare.",  // M11, item 012
    nullptr,
    nullptr,
    "Right, but nothing here\nwill open while the green\ntrain stays sealed.",             // M14, item 018
    "Right, but nothing here\nwill open while the green\ntrain stays sealed.",             // M15, item 018
    "Right, but nothing here\nwill move while the green\ntrain stays sealed.",             // M16, item 018
    nullptr,
};
// clang-format on

} // namespace terminus::prerequisite_words
