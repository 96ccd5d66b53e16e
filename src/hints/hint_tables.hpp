#pragma once

#include <array>
#include <string>

#include "navigation/arrow_tables.hpp"
#include "state/game_data.hpp"

// The hints' two tables, one row a line: the progress chain that says how far a
// game has got, and for each step the view and the panel of the first hint, the second hint and the
// answer. hints/hints.cpp reads them.
namespace terminus::hint_tables {

using arrow_tables::View;

// One requirement of the progress chain: a save flag, or the green train sealed in either of its two
// states.
enum class Family : unsigned char { Clear, Got, Used, KyukeiKey, Yen500, GreenSealed };
struct Requirement {
    Family family;
    int number = 0;
    constexpr bool operator==(const Requirement&) const = default;
};
// isClear_mN, getImageNNN, AfterUseImageNNN
constexpr Requirement clear(int mystery) {
    return {Family::Clear, mystery};
}
constexpr Requirement got(int item) {
    return {Family::Got, item};
}
constexpr Requirement used(int item) {
    return {Family::Used, item};
}
constexpr Requirement kKyukeiKey = {Family::KyukeiKey};
constexpr Requirement k500yen = {Family::Yen500};
constexpr Requirement kGreenSealed = {Family::GreenSealed};

constexpr bool met(const GameData& d, Requirement r) {
    switch (r.family) {
    case Family::Clear: return d.isClear_m[r.number];
    case Family::Got: return d.getImage[r.number];
    case Family::Used: return d.AfterUseImage[r.number];
    case Family::KyukeiKey: return d.isKyukeiKey;
    case Family::Yen500: return d.is500yen;
    // Being sealed in sets the first flag; opening the train clears it and sets the second.
    case Family::GreenSealed: return d.isGreenSealed || d.isGreenSealed_Comp;
    }
    return false;
}

// The save key of the flag, as in the save file; the green train names both of its flags.
inline std::string requirementName(Requirement r) {
    auto numbered = [](const char* prefix, int n) {
        std::string digits = std::to_string(n);
        return prefix + std::string(3 - digits.size(), '0') + digits;
    };
    switch (r.family) {
    case Family::Clear: return "isClear_m" + std::to_string(r.number);
    case Family::Got: return numbered("getImage", r.number);
    case Family::Used: return numbered("AfterUseImage", r.number);
    case Family::KyukeiKey: return "isKyukeiKey";
    case Family::Yen500: return "is500yen";
    case Family::GreenSealed: return "isGreenSealed or isGreenSealed_Comp";
    }
    return "?";
}

// Requirement N is step N: the step of a game is its first requirement not yet met.
// clang-format off
constexpr std::array<Requirement, 67> kChain = {{
    clear(0),     // 000
    got(0),       // 001
    clear(1),     // 002
    got(1),       // 003
    used(0),      // 004
    used(1),      // 005
    got(2),       // 006
    used(2),      // 007
    clear(2),     // 008
    got(3),       // 009
    clear(3),     // 010
    got(4),       // 011
    clear(4),     // 012
    used(3),      // 013
    kKyukeiKey,   // 014
    clear(5),     // 015
    got(5),       // 016
    got(6),       // 017
    clear(6),     // 018
    got(7),       // 019
    k500yen,      // 020
    used(7),      // 021
    clear(7),     // 022
    got(8),       // 023
    used(8),      // 024
    used(5),      // 025
    clear(8),     // 026
    got(9),       // 027
    used(6),      // 028
    got(10),      // 029
    got(11),      // 030
    got(12),      // 031
    used(12),     // 032
    clear(9),     // 033
    got(13),      // 034
    used(13),     // 035
    got(14),      // 036
    used(14),     // 037
    clear(10),    // 038
    got(15),      // 039
    used(15),     // 040
    clear(11),    // 041
    clear(12),    // 042
    got(16),      // 043
    used(16),     // 044
    kGreenSealed, // 045
    clear(13),    // 046
    got(17),      // 047
    got(18),      // 048
    used(18),     // 049
    clear(14),    // 050
    got(19),      // 051
    clear(15),    // 052
    clear(16),    // 053
    got(20),      // 054
    used(20),     // 055
    got(21),      // 056
    used(21),     // 057
    clear(17),    // 058
    got(22),      // 059
    used(19),     // 060
    used(17),     // 061
    got(23),      // 062
    got(24),      // 063
    used(22),     // 064
    used(24),     // 065
    got(25),      // 066
}};
// clang-format on

// Once every requirement is met, the hints and the answer are about the way out.
constexpr int kLastStep = int(kChain.size());
constexpr int kSteps = kLastStep + 1;

// Worked out afresh from the save on every call, so a hint never lags behind the game.
constexpr int currentStep(const GameData& d) {
    for (int step = 0; step < kLastStep; ++step)
        if (!met(d, kChain[size_t(step)])) return step;
    return kLastStep;
}

// Where a hint or an answer is shown: the view the world moves to and the panel Slider<panel> laid over it.
struct Shown {
    View view;
    int panel;
};
struct Step {
    int step;
    Shown hint1, hint2, answer;
};

// The hint and answer panels stand lower on the screen than the other overlays.
constexpr float kPanelX = 0, kPanelY = -270;

// step: first hint, second hint, answer. A mystery's second hint shows the view of its clue (the first of
// them where there are several), so that the picture behind the words is the thing they are about.
// clang-format off
constexpr std::array<Step, kSteps> kStepTable = {{
    {0, {{-5600, -3400}, 15}, {{-4300, -1700}, 16}, {{-6900, -3400}, 17}},
    {1, {{-4300, -3400}, 18}, {{-4300, -3400}, 19}, {{-4300, -3400}, 20}},
    {2, {{-9500, -3400}, 15}, {{-8200, -3400}, 21}, {{-22500, -3400}, 22}},
    {3, {{-4300, -3400}, 18}, {{-4300, -3400}, 19}, {{-4300, -3400}, 23}},
    {4, {{-12100, -3400}, 18}, {{-12100, -3400}, 26}, {{-12100, -3400}, 25}},
    {5, {{-12100, -3400}, 18}, {{-12100, -3400}, 26}, {{-12100, -3400}, 27}},
    {6, {{-12100, -3400}, 18}, {{-12100, -3400}, 19}, {{-12100, -3400}, 28}},
    {7, {{-4300, -5100}, 18}, {{-4300, -5100}, 26}, {{-4300, -5100}, 30}},
    {8, {{-14700, -3400}, 15}, {{-12100, -3400}, 31}, {{-16000, -3400}, 32}},
    {9, {{-13400, -3400}, 18}, {{-13400, -3400}, 19}, {{-13400, -3400}, 34}},
    {10, {{-4300, -6800}, 15}, {{-3000, -6800}, 35}, {{-10800, -6800}, 36}},
    {11, {{-4300, -6800}, 18}, {{-4300, -6800}, 19}, {{-4300, -6800}, 37}},
    {12, {{-8200, -8500}, 15}, {{-3000, -8500}, 39}, {{-9500, -8500}, 38}},
    {13, {{-12100, -8500}, 18}, {{-12100, -8500}, 26}, {{-12100, -8500}, 40}},
    {14, {{-13400, -5100}, 18}, {{-13400, -5100}, 26}, {{-13400, -5100}, 42}},
    {15, {{-16000, -5100}, 15}, {{-13400, -5100}, 41}, {{-27700, -5100}, 43}},
    {16, {{-14700, -5100}, 18}, {{-14700, -5100}, 19}, {{-14700, -5100}, 44}},
    {17, {{-18600, -5100}, 18}, {{-18600, -5100}, 19}, {{-18600, -5100}, 47}},
    {18, {{-4300, -10200}, 15}, {{-3000, -10200}, 46}, {{-5600, -10200}, 48}},
    {19, {{-3000, -10200}, 18}, {{-3000, -10200}, 19}, {{-3000, -10200}, 49}},
    {20, {{-18600, -3400}, 18}, {{-18600, -3400}, 26}, {{-18600, -3400}, 50}},
    {21, {{-18600, -3400}, 18}, {{-18600, -3400}, 26}, {{-18600, -3400}, 52}},
    {22, {{-22500, -5100}, 15}, {{-19900, -3400}, 51}, {{-23800, -5100}, 53}},
    {23, {{-21200, -5100}, 18}, {{-21200, -5100}, 19}, {{-21200, -5100}, 55}},
    {24, {{-4300, -5100}, 18}, {{-4300, -5100}, 26}, {{-4300, -5100}, 56}},
    {25, {{-12100, -1700}, 18}, {{-12100, -1700}, 26}, {{-12100, -1700}, 57}},
    {26, {{-4300, -17000}, 15}, {{-6900, -17000}, 54}, {{-5600, -17000}, 59}},
    {27, {{-3000, -17000}, 18}, {{-3000, -17000}, 19}, {{-3000, -17000}, 60}},
    {28, {{-5600, -15300}, 18}, {{-5600, -15300}, 26}, {{-5600, -15300}, 61}},
    {29, {{-6900, -15300}, 18}, {{-6900, -15300}, 19}, {{-6900, -15300}, 62}},
    {30, {{-1700, -1700}, 63}, {{-1700, -1700}, 68}, {{-1700, -1700}, 65}},
    {31, {{-1700, -1700}, 45}, {{-1700, -1700}, 58}, {{-1700, -1700}, 64}},
    {32, {{-8200, -17000}, 18}, {{-8200, -17000}, 26}, {{-8200, -17000}, 66}},
    {33, {{-6900, -13600}, 15}, {{-4300, -13600}, 72}, {{-8200, -13600}, 67}},
    {34, {{-5600, -13600}, 18}, {{-5600, -13600}, 19}, {{-5600, -13600}, 69}},
    {35, {{-9500, -15300}, 18}, {{-9500, -15300}, 26}, {{-9500, -15300}, 70}},
    {36, {{-9500, -15300}, 18}, {{-9500, -15300}, 19}, {{-9500, -15300}, 71}},
    {37, {{-9500, -13600}, 18}, {{-9500, -13600}, 26}, {{-9500, -13600}, 73}},
    {38, {{-12100, -13600}, 15}, {{-14700, -13600}, 75}, {{-17300, -13600}, 74}},
    {39, {{-9500, -13600}, 18}, {{-9500, -13600}, 19}, {{-9500, -13600}, 76}},
    {40, {{-13400, -15300}, 18}, {{-13400, -15300}, 26}, {{-13400, -15300}, 77}},
    {41, {{-6900, -11900}, 15}, {{-4300, -11900}, 79}, {{-8200, -11900}, 78}},
    {42, {{-4300, -18700}, 15}, {{-1700, -18700}, 84}, {{-5600, -18700}, 80}},
    {43, {{-3000, -18700}, 18}, {{-3000, -18700}, 19}, {{-3000, -18700}, 81}},
    {44, {{-16000, -15300}, 18}, {{-16000, -15300}, 26}, {{-16000, -15300}, 82}},
    {45, {{-3000, -11900}, 88}, {{-3000, -11900}, 90}, {{-3000, -11900}, 83}},
    {46, {{-22500, -11900}, 15}, {{-14700, -11900}, 93}, {{-23800, -11900}, 85}},
    {47, {{-25100, -11900}, 18}, {{-25100, -11900}, 19}, {{-25100, -11900}, 86}},
    {48, {{-25100, -11900}, 18}, {{-25100, -11900}, 19}, {{-25100, -11900}, 87}},
    {49, {{-26400, -11900}, 18}, {{-26400, -11900}, 26}, {{-26400, -11900}, 118}},
    {50, {{-8200, -18700}, 15}, {{-13400, -18700}, 96}, {{-9500, -18700}, 89}},
    {51, {{-6900, -18700}, 18}, {{-6900, -18700}, 19}, {{-6900, -18700}, 91}},
    {52, {{-4300, -20400}, 15}, {{-1700, -20400}, 102}, {{-5600, -20400}, 92}},
    {53, {{-13400, -17000}, 15}, {{-17300, -18700}, 101}, {{-16000, -17000}, 94}},
    {54, {{-12100, -17000}, 18}, {{-12100, -17000}, 19}, {{-12100, -17000}, 95}},
    {55, {{-18600, -15300}, 18}, {{-18600, -15300}, 26}, {{-18600, -15300}, 97}},
    {56, {{-14700, -17000}, 18}, {{-14700, -17000}, 19}, {{-14700, -17000}, 99}},
    {57, {{-9500, -11900}, 18}, {{-9500, -11900}, 26}, {{-9500, -11900}, 57}},
    {58, {{-6900, -23800}, 15}, {{-9500, -23800}, 107}, {{-8200, -23800}, 103}},
    {59, {{-5600, -23800}, 18}, {{-5600, -23800}, 19}, {{-5600, -23800}, 108}},
    {60, {{-21200, -15300}, 18}, {{-21200, -15300}, 26}, {{-21200, -15300}, 109}},
    {61, {{-21200, -15300}, 18}, {{-21200, -15300}, 26}, {{-21200, -15300}, 110}},
    {62, {{-21200, -15300}, 18}, {{-21200, -15300}, 19}, {{-21200, -15300}, 111}},
    {63, {{-21200, -15300}, 63}, {{-21200, -15300}, 115}, {{-21200, -15300}, 112}},
    {64, {{-4300, -25500}, 18}, {{-4300, -25500}, 26}, {{-4300, -25500}, 113}},
    {65, {{-4300, -25500}, 18}, {{-4300, -25500}, 26}, {{-4300, -25500}, 114}},
    {66, {{-4300, -25500}, 18}, {{-4300, -25500}, 19}, {{-4300, -25500}, 116}},
    {67, {{-4300, -22100}, 18}, {{-4300, -22100}, 26}, {{-4300, -22100}, 117}},
}};
// clang-format on

} // namespace terminus::hint_tables
