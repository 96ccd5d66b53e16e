#pragma once

#include <array>

// The patterns of the two looping clues: the blinking train lights and the cycling WiFi sign. Each loop
// runs its phases in order, then starts itself afresh; a phase first changes the lamps, then lasts its
// length, counted in checks of the loop's interval (see events/lights.cpp).
namespace terminus::light_tables {

// What a light phase does to the two lamps when it begins.
enum class Lamps {
    AsTheyAre,    // the first phase keeps whatever the lamps showed
    OffThenRight, // all off, then the right lamp
    Off,          // all off
    Right,        // the right lamp on, the left as it is
    Left,         // the left lamp on, the right as it is
};

struct LightPhase {
    Lamps change;
    float seconds;
};

constexpr float kLightCheckInterval = 0.1f;

// The order and lengths of the lamps are the clue the player reads off the train.
constexpr std::array<LightPhase, 11> kTrainLightPhases = {{
    {Lamps::AsTheyAre, 1.0f},
    {Lamps::OffThenRight, 0.2f},
    {Lamps::Off, 1.0f},
    {Lamps::Right, 0.2f},
    {Lamps::Off, 1.0f},
    {Lamps::Left, 1.0f},
    {Lamps::Off, 1.0f},
    {Lamps::Left, 0.2f},
    {Lamps::Off, 1.0f},
    {Lamps::Right, 1.0f},
    {Lamps::Off, 3.0f},
}};

// Which sign of the WiFi indicator a phase shows; every phase switches the others off first.
enum class Sign { Start, Large, Medium, Small };

struct WifiPhase {
    Sign shown;
    float seconds;
};

constexpr float kWifiCheckInterval = 0.2f;

constexpr std::array<WifiPhase, 7> kTrainWifiPhases = {{
    {Sign::Start, 1.0f},
    {Sign::Large, 1.0f},
    {Sign::Medium, 1.0f},
    {Sign::Small, 1.0f},
    {Sign::Large, 1.0f},
    {Sign::Medium, 1.0f},
    {Sign::Start, 3.0f},
}};

} // namespace terminus::light_tables
