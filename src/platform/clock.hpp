#pragma once

#include <cstdint>

namespace terminus {

// Simulated time: the sum of the frame durations so far. Every wait compares against it.
struct Clock {
    double time = 0;     // seconds since the scene started, at the start of the current frame
    float deltaTime = 0; // duration of the current frame
    std::uint64_t frame = 0;

    void advance(float dt) {
        deltaTime = dt;
        time += dt;
        ++frame;
    }
};

// Frame times are sums of floats; a wait that is due "at" a time counts as due within this margin.
inline constexpr double kTimeEpsilon = 1e-6;

} // namespace terminus
