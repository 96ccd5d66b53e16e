/*
 * Plain value types for positions and colours with their arithmetic; == compares components
 * exactly, while samePosition allows a small distance.
 */
#pragma once

#include <cmath>

namespace terminus {

struct Vec2 {
    float x = 0, y = 0;
    bool operator==(const Vec2&) const = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    bool operator==(const Vec3&) const = default;
    Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
};

inline float sqrMagnitude(const Vec3& v) {
    return v.x * v.x + v.y * v.y + v.z * v.z;
}

// The game's position equality: squared distance below 9.9999994e-11.
inline bool samePosition(const Vec3& a, const Vec3& b) {
    // The bound is on the square, so it means about 0.00001 units: points 0.000005 apart match,
    // points 0.00002 apart do not.
    return sqrMagnitude(a - b) < 9.9999994e-11f;
}

inline float distance2d(float ax, float ay, float bx, float by) {
    return std::sqrt((ax - bx) * (ax - bx) + (ay - by) * (ay - by));
}

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

// t is not clamped: a value outside 0 to 1 goes past the end colours.
inline Color lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

} // namespace terminus
