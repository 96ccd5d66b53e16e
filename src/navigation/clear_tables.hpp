#pragma once

#include <array>

#include "navigation/panel_manager.hpp"

// The clear flow's tables, by mystery number: what each mystery's clear sequence
// shows, and which scene objects and camera marks each state of a solved or unsolved mystery shows.
namespace terminus::clear_tables {

inline constexpr int kMysteries = 18;

struct View {
    float x, y;
    constexpr bool operator==(const View&) const = default;
};

// How a clear sequence goes on after its clear view and one second.
enum class Steps {
    ToReward,   // sound, clearPanelMove, then the reward view with its arrows
    InPlace,    // M16: sound, clearPanelMove, arrows where it stands
    SignalWalk, // M15: the reward view first, then sound and clearPanelMove, then a message
};

struct ClearSequence {
    const char* name;
    View clearView;
    int sound;       // SE_nnn
    View rewardView; // the clear view again where the sequence stays in place
    Steps steps;
};

constexpr std::array<ClearSequence, kMysteries> kClearSequences = {{
    {"M0_clear_Coroutine", {-6900, -3400}, 1, {-4300, -3400}, Steps::ToReward},
    {"M1_clear_Coroutine", {-10800, -3400}, 1, {-4300, -3400}, Steps::ToReward},
    {"M2_clear_Coroutine", {-16000, -3400}, 1, {-13400, -3400}, Steps::ToReward},
    {"M3_clear_Coroutine", {-5600, -6800}, 36, {-4300, -6800}, Steps::ToReward},
    {"M4_clear_Coroutine", {-9500, -8500}, 1, {-6900, -8500}, Steps::ToReward},
    {"M5_clear_Coroutine", {-17300, -5100}, 30, {-14700, -5100}, Steps::ToReward},
    {"M6_clear_Coroutine", {-5600, -10200}, 30, {-3000, -10200}, Steps::ToReward},
    {"M7_clear_Coroutine", {-23800, -5100}, 40, {-21200, -5100}, Steps::ToReward},
    {"M8_clear_Coroutine", {-5600, -17000}, 30, {-3000, -17000}, Steps::ToReward},
    {"M9_clear_Coroutine", {-8200, -13600}, 40, {-5600, -13600}, Steps::ToReward},
    {"M10_clear_Coroutine", {-13400, -13600}, 28, {-9500, -13600}, Steps::ToReward},
    {"M11_clear_Coroutine", {-8200, -11900}, 41, {-5600, -11900}, Steps::ToReward},
    {"M12_clear_Coroutine", {-5600, -18700}, 40, {-3000, -18700}, Steps::ToReward},
    {"M13_clear_Coroutine", {-23800, -11900}, 40, {-25100, -11900}, Steps::ToReward},
    {"M14_clear_Coroutine", {-9500, -18700}, 40, {-6900, -18700}, Steps::ToReward},
    {"M15_clear_Coroutine", {-5600, -20400}, 11, {-3000, -20400}, Steps::SignalWalk},
    {"M16_clear_Coroutine", {-12100, -17000}, 28, {-12100, -17000}, Steps::InPlace},
    {"M17_clear_Coroutine", {-8200, -23800}, 10, {-5600, -23800}, Steps::ToReward},
}};

// M15's sequence ends on the zoom-button case that shows the signal message (Slider6).
inline constexpr int kSignalMessageCase = 119;

using Field = SceneObject* PanelManager::*;

// A mystery with a lid or a door: closed while unsolved, open with the reward inside once solved,
// emptied once the reward item is picked up. Unused entries are null; a door without a reward item has
// no emptied state.
inline constexpr int kNoRewardItem = -1;
struct Lid {
    int mystery;
    int rewardItem; // getImage index
    std::array<Field, 2> closed;
    std::array<Field, 2> open;
    std::array<Field, 3> emptied;
    int firstMark, lastMark; // camera marks, shown only while closed
};

using P = PanelManager;
constexpr std::array<Lid, 14> kLids = {{
    {0,
     0,
     {&P::R1_6_1_dClosejON},
     {&P::R1_6_2_dOpenjON},
     {&P::R1_6_3_dOpenjOFF, &P::R1_5_1_dClosejOFF, &P::R1_2_1_dClosejOFF},
     0,
     0},
    {1,
     1,
     {&P::R1_6_4_dClosefON},
     {&P::R1_6_5_dOpenfON},
     {&P::R1_6_6_dOpenfOFF, &P::R1_5_2_dClosefOFF, &P::R1_2_2_dClosefOFF},
     1,
     1},
    {2, 3, {&P::R1_21_1_close}, {&P::R1_21_2_openLON}, {&P::R1_21_3_openLOFF}, 2, 2},
    {3, 4, {&P::R1_24_1_bcm3}, {&P::R1_24_2_acm3_kON}, {&P::R1_24_3_acm3_kOFF}, 3, 3},
    {4, kNoRewardItem, {&P::R1_36_1_dClose}, {&P::R1_36_2_dOpen}, {}, 4, 6},
    {5, 5, {&P::R1_46_1_dClose}, {&P::R1_46_2_keyON}, {&P::R1_46_3_keyOFF}, 7, 7},
    {6,
     7,
     {&P::R1_2_6_coON, &P::R1_54_1_close},
     {&P::R1_2_7_coOFF, &P::R1_54_2_cON},
     {&P::R1_2_8_typeON, &P::R1_54_3_cOFF},
     8,
     9},
    {7, 8, {&P::R1_62_1_close}, {&P::R1_62_2_open}, {&P::R1_62_3_cloverOFF}, 10, 10},
    {8, 9, {&P::R1_73_1_close}, {&P::R1_73_2_open}, {&P::R1_73_3_hasamiOFF}, 11, 11},
    {9, 13, {&P::R1_84_1_close}, {&P::R1_84_2_open}, {&P::R1_84_3_driverOFF}, 12, 12},
    {11, kNoRewardItem, {&P::R1_97_1_close}, {&P::R1_97_2_open}, {}, 14, 14},
    {12, 16, {&P::R1_102_1_close}, {&P::R1_102_2_open}, {&P::R1_102_3_spaOFF}, 15, 18},
    {14, 19, {&P::R1_123_1_close}, {&P::R1_123_2_open}, {&P::R1_123_3_lightOFF}, 24, 27},
    {17, 22, {&P::R1_151_1_close}, {&P::R1_151_2_open}, {&P::R1_151_3_cardOFF}, 31, 31},
}};

// A row of a table over up to three flags; the first row that matches decides.
enum class Is { False, True, Any };
constexpr bool matches(Is want, bool flag) {
    return want == Is::Any || (want == Is::True) == flag;
}

template <size_t N> struct Row {
    std::array<Is, N> when;
    std::array<Field, 3> active; // the block's other objects are inactive
};

// M10, the bottle on its stand: on AfterUseImage014, isClear_m10, getImage015. The restoration of the
// scene drives the same nine objects by the same rule.
constexpr std::array<Field, 9> kBottleObjects = {
    &P::R1_90_1_petOFF,      &P::R1_90_2_petON, &P::R1_90_3_petONdaiON,
    &P::R1_90_4_petONdaiOFF, &P::R1_83_1_petON, &P::R1_83_2_petONdaiON,
    &P::R1_83_3_petONdaiOFF, &P::R1_71_1_petON, &P::R1_71_2_petONdaiOFF,
};
constexpr std::array<Row<3>, 5> kBottleRows = {{
    {{Is::False, Is::Any, Is::Any}, {&P::R1_90_1_petOFF}},
    {{Is::True, Is::False, Is::False}, {&P::R1_90_2_petON, &P::R1_83_1_petON, &P::R1_71_1_petON}},
    {{Is::True, Is::False, Is::True}, {&P::R1_90_1_petOFF}},
    {{Is::True, Is::True, Is::False},
     {&P::R1_90_3_petONdaiON, &P::R1_83_2_petONdaiON, &P::R1_71_2_petONdaiOFF}},
    {{Is::True, Is::True, Is::True},
     {&P::R1_90_4_petONdaiOFF, &P::R1_83_3_petONdaiOFF, &P::R1_71_2_petONdaiOFF}},
}};
inline constexpr int kBottleMark = 13;

// M13, the cabinet with the toy train and the button: on isClear_m13, getImage017, getImage018. Its five
// camera marks follow the closed cabinet.
constexpr std::array<Field, 4> kCabinetObjects = {
    &P::R1_121_1_close,
    &P::R1_121_2_open,
    &P::R1_121_3_trainOFF,
    &P::R1_121_4_buttonOFF,
};
constexpr std::array<Row<3>, 5> kCabinetRows = {{
    {{Is::False, Is::Any, Is::Any}, {&P::R1_121_1_close}},
    {{Is::True, Is::False, Is::False}, {&P::R1_121_2_open}},
    {{Is::True, Is::False, Is::True}, {&P::R1_121_1_close}},
    {{Is::True, Is::True, Is::False}, {&P::R1_121_3_trainOFF}},
    {{Is::True, Is::True, Is::True}, {&P::R1_121_4_buttonOFF}},
}};
inline constexpr int kCabinetFirstMark = 19, kCabinetLastMark = 23;

// M15, the signal: on isClear_m15. Red with the WiFi dark while unsolved; blue with the WiFi starting once
// solved.
constexpr std::array<Field, 9> kSignalObjects = {
    &P::R1_134_1_red,   &P::R1_139_1_batu,  &P::R1_140_5_wifiOFF, &P::R1_133_4_blue,      &P::R1_134_2_blue,
    &P::R1_140_1_wifiL, &P::R1_140_2_wifiM, &P::R1_140_3_wifiS,   &P::R1_140_4_wifiStart,
};
constexpr std::array<Row<1>, 2> kSignalRows = {{
    {{Is::False}, {&P::R1_134_1_red, &P::R1_139_1_batu, &P::R1_140_5_wifiOFF}},
    {{Is::True}, {&P::R1_133_4_blue, &P::R1_134_2_blue, &P::R1_140_4_wifiStart}},
}};
inline constexpr int kSignalFirstMark = 28, kSignalLastMark = 29; // shown while unsolved
inline constexpr int kWiFiMark = 30; // M16's photo, offered once the WiFi runs and until M16 is solved

// M16, the fan: on isClear_m16, getImage020.
constexpr std::array<Field, 7> kFanObjects = {
    &P::R1_72_2_sensuTao,  &P::R1_72_3_hosiOFF,  &P::R1_80_2_sensuTao,  &P::R1_80_3_hosiOFF,
    &P::R1_141_1_sensuTao, &P::R1_141_2_hosiOFF, &P::R1_141_3_sensuOki,
};
constexpr std::array<Row<2>, 3> kFanRows = {{
    {{Is::False, Is::Any}, {&P::R1_141_3_sensuOki}},
    {{Is::True, Is::False}, {&P::R1_72_2_sensuTao, &P::R1_80_2_sensuTao, &P::R1_141_1_sensuTao}},
    {{Is::True, Is::True}, {&P::R1_72_3_hosiOFF, &P::R1_80_3_hosiOFF, &P::R1_141_2_hosiOFF}},
}};

} // namespace terminus::clear_tables
