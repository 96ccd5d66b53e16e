#pragma once

#include <array>
#include <span>

namespace terminus::answers {

// The answer of every mystery: game content, stated by the clues in the scene. Kept like passwords: only
// the input handlers read them; they are never saved or logged.
//   wheel mysteries: one value per wheel (M0 letters as 0 = A ... 25 = Z; M14 as 0 = r, 1 = i, 2 = a, 3 = l)
//   sequence mysteries: the inputs in order (button numbers; for M3 kUp or kDown)
inline constexpr int kUp = 0, kDown = 1;

inline constexpr std::array<int, 4> kM0 = {6, 0, 19, 4};
inline constexpr std::array<int, 5> kM1 = {2, 0, 3, 3, 1};
inline constexpr std::array<int, 4> kM2 = {2, 0, 3, 1};
inline constexpr std::array<int, 7> kM3 = {kUp, kUp, kDown, kDown, kDown, kUp, kDown};
inline constexpr std::array<int, 4> kM4 = {1, 3, 0, 2};
inline constexpr std::array<int, 5> kM5 = {3, 1, 0, 2, 1};
inline constexpr std::array<int, 5> kM6 = {2, 1, 0, 2, 1};
inline constexpr std::array<int, 3> kM7 = {3, 0, 5};
inline constexpr std::array<int, 5> kM8 = {1, 2, 2, 0, 1};
inline constexpr std::array<int, 4> kM9 = {3, 1, 2, 0};
inline constexpr std::array<int, 8> kM10 = {5, 2, 7, 1, 8, 3, 6, 4};
inline constexpr std::array<int, 4> kM11 = {1, 2, 0, 8};
inline constexpr std::array<int, 4> kM12 = {0, 2, 3, 1};
inline constexpr std::array<int, 4> kM13 = {2, 3, 1, 0};
inline constexpr std::array<int, 4> kM14 = {0, 2, 1, 3};
inline constexpr std::array<int, 3> kM15 = {7, 2, 5};
inline constexpr std::array<int, 5> kM16 = {1, 0, 2, 2, 0};
inline constexpr std::array<int, 4> kM17 = {4, 8, 1, 6};

inline constexpr std::array<std::span<const int>, 18> kShipped = {
    kM0, kM1, kM2, kM3, kM4, kM5, kM6, kM7, kM8, kM9, kM10, kM11, kM12, kM13, kM14, kM15, kM16, kM17,
};

} // namespace terminus::answers
