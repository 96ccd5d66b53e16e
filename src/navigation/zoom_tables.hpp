#pragma once

#include <string_view>

#include "navigation/arrow_tables.hpp"
#include "navigation/panel_manager.hpp"

// The zoom buttons' tables, keyed by case number, in ascending order. Cases that
// are not in a table are the switch of PanelMove_expand_2, in the same order.
namespace terminus::zoom_tables {

using arrow_tables::View;

// Cases 0 to 174; any other number does nothing.
constexpr int kCases = 175;

// The case that a zoom button of this name runs: "Expand" and exactly three digits, case-sensitive
// ("Expand007" is 7; "Expand7", "expand007" and "Expand0070" are no zoom button). -1 for any other name.
constexpr int zoomButtonNumber(std::string_view name) {
    constexpr std::string_view kPrefix = "Expand";
    if (name.size() != kPrefix.size() + 3 || !name.starts_with(kPrefix)) return -1;
    int number = 0;
    for (char c : name.substr(kPrefix.size())) {
        if (c < '0' || c > '9') return -1;
        number = number * 10 + (c - '0');
    }
    return number;
}

// Cases that only change the view: view, world root, arrows.
struct ViewCase {
    int expandNum;
    View view;
};
// Three cases a line, to keep the long table short.
// clang-format off
constexpr ViewCase kViewCases[] = {
    {0, {-3000, -1700}}, {1, {-4300, -1700}}, {2, {-3000, -3400}},
    {3, {-4300, -3400}}, {4, {-5600, -3400}}, {9, {-9500, -3400}},
    {11, {-12100, -3400}}, {13, {-3000, -5100}}, {14, {-4300, -5100}},
    {15, {-5600, -1700}}, {17, {-3000, -6800}}, {18, {-13400, -3400}},
    {19, {-14700, -3400}}, {20, {-4300, -6800}}, {21, {-8200, -1700}},
    {23, {-3000, -8500}}, {24, {-4300, -8500}}, {25, {-5600, -8500}},
    {26, {-6900, -5100}}, {27, {-8200, -5100}}, {28, {-6900, -6800}},
    {29, {-8200, -6800}}, {30, {-9500, -6800}}, {31, {-6900, -8500}},
    {32, {-8200, -8500}}, {34, {-12100, -8500}}, {35, {-12100, -5100}},
    {36, {-13400, -5100}}, {37, {-9500, -1700}}, {39, {-16000, -5100}},
    {40, {-18600, -5100}}, {41, {-10800, -1700}}, {43, {-13400, -1700}},
    {44, {-3000, -10200}}, {45, {-4300, -10200}}, {46, {-19900, -5100}},
    {47, {-17300, -3400}}, {48, {-18600, -3400}}, {49, {-19900, -3400}},
    {54, {-21200, -5100}}, {55, {-22500, -5100}}, {60, {-3000, -17000}},
    {61, {-4300, -17000}}, {62, {-3000, -15300}}, {63, {-4300, -15300}},
    {64, {-5600, -15300}}, {65, {-6900, -15300}}, {66, {-6900, -17000}},
    {67, {-8200, -17000}}, {68, {-4300, -11900}}, {69, {-4300, -13600}},
    {70, {-5600, -13600}}, {71, {-6900, -13600}}, {72, {-8200, -15300}},
    {73, {-9500, -15300}}, {75, {-9500, -13600}}, {76, {-12100, -15300}},
    {77, {-12100, -13600}}, {79, {-13400, -15300}}, {80, {-5600, -11900}},
    {81, {-6900, -11900}}, {83, {-3000, -18700}}, {84, {-4300, -18700}},
    {85, {-14700, -13600}}, {86, {-16000, -13600}}, {87, {-9500, -17000}},
    {88, {-10800, -17000}}, {90, {-16000, -15300}}, {94, {-10800, -11900}},
    {97, {-14700, -11900}}, {98, {-16000, -11900}}, {99, {-18600, -11900}},
    {100, {-19900, -11900}}, {101, {-21200, -11900}}, {102, {-25100, -11900}},
    {103, {-22500, -11900}}, {104, {-26400, -11900}}, {105, {-6900, -18700}},
    {106, {-8200, -18700}}, {107, {-12100, -18700}}, {108, {-8200, -18700}},
    {109, {-13400, -18700}}, {110, {-14700, -18700}}, {111, {-27700, -11900}},
    {112, {-29000, -11900}}, {113, {-30300, -11900}}, {114, {-1700, -20400}},
    {115, {-3000, -20400}}, {116, {-4300, -20400}}, {117, {-31600, -11900}},
    {118, {-17300, -15300}}, {120, {-16000, -18700}}, {122, {-12100, -17000}},
    {124, {-13400, -17000}}, {125, {-18600, -15300}}, {126, {-14700, -17000}},
    {128, {-3000, -23800}}, {130, {-5600, -23800}}, {131, {-6900, -23800}},
    {132, {-9500, -23800}}, {133, {-3000, -22100}}, {134, {-4300, -22100}},
    {135, {-21200, -15300}}, {136, {-3000, -25500}}, {137, {-4300, -25500}},
};
// clang-format on

// Through a door or passage: SE_000, then DarkMove1 from the view the button stands in.
struct FadeCase {
    int expandNum;
    View from, to;
};
constexpr FadeCase kFades[] = {
    {16, {-5600, -1700}, {-6900, -1700}},    {33, {-6900, -8500}, {-10800, -8500}},
    {38, {-12100, -5100}, {-14700, -5100}},  {42, {-10800, -1700}, {-12100, -1700}},
    {59, {-1700, -13600}, {-3000, -13600}},  {82, {-5600, -11900}, {-9500, -11900}},
    {129, {-3000, -23800}, {-4300, -23800}},
};

// The two-stage passages: the transit view at once (not remembered), SE_000, then DarkMove2 on.
struct TransitCase {
    int expandNum;
    View transit, to;
};
constexpr TransitCase kTransitFades[] = {
    {58, {-1700, -11900}, {-3000, -11900}},
    {127, {-32900, -11900}, {-1700, -22100}},
};

// Enlarged pictures switched on and off by their button.
struct ToggleCase {
    int expandNum;
    SceneObject* PanelManager::*object;
};
constexpr ToggleCase kToggles[] = {
    {12, &PanelManager::expansionItem002_2},  {22, &PanelManager::expansionItem004_2},
    {57, &PanelManager::expansionItem008_2},  {74, &PanelManager::expansionItem014_2},
    {78, &PanelManager::expansionItem015_2},  {89, &PanelManager::expansionItem016_2},
    {123, &PanelManager::expansionItem020_2},
};

// The shortcut map's destinations: SE_033, the map closes, DarkMove3 there.
struct ShortcutCase {
    int expandNum;
    View to;
};
constexpr ShortcutCase kShortcuts[] = {
    {138, {-1700, -1700}},  {139, {-3000, -3400}},  {140, {-14700, -5100}},
    {141, {-3000, -11900}}, {142, {-3000, -13600}}, {143, {-16000, -15300}},
    {144, {-1700, -22100}}, {145, {-4300, -25500}}, {146, {-4300, -23800}},
};

// The views and passages of the cases in the switch.
constexpr ViewCase kTrainLights = {8, {-8200, -3400}};
constexpr FadeCase kBoardGreenTrain = {95, {-10800, -11900}, {-12100, -11900}};
constexpr ViewCase kWiFiSign = {121, {-17300, -18700}};
// The way out, tapped through the open gate: the ending shows its picture before the title.
constexpr ViewCase kWayOut = {174, {-5600, -25500}};
constexpr View kFirstView = {-1700, -1700};     // a new game, and a continued one before the seal
constexpr View kSealedTrain = {-12100, -11900}; // a continued game once sealed in the green train
constexpr View kTitleView = {0, 0};

// Continue goes back to the remembered view. The arrows never remember a view that only a sequence shows,
// but a save from elsewhere may name one: a picture a sequence passes through (a board turning over, a
// train running, a lock clicking open) resumes where that sequence leaves the player, never half way
// through it. Any other view the arrows do not remember (a puzzle's close-up, a transit view) resumes
// where its back arrow leads.
struct Resume {
    View shown;
    View resumeAt;
};
constexpr Resume kResumeInstead[] = {
    {{-5600, -5100}, {-1700, -1700}},     // board A turning, TrainA_Move1: train A at platform 1
    {{-9500, -5100}, {-1700, -3400}},     // the lever's board, TrainA_Move2: the lockers' end
    {{-10800, -5100}, {-1700, -3400}},    // the coupling, TrainA_Move2
    {{-25100, -5100}, {-12100, -1700}},   // board D, TrainD_Move1: the back-passage door
    {{-26400, -5100}, {-12100, -1700}},   // train D leaving, TrainD_Move1
    {{-21200, -3400}, {-18600, -3400}},   // the screws turning out, Cor_Use_Item006_1: the cover
    {{-10800, -15300}, {-9500, -15300}},  // the screwdriver's way, Cor_Use_Item013: the tea box
    {{-14700, -15300}, {-3000, -11900}},  // board E, TrainE_Move1: platform 2
    {{-19900, -15300}, {-18600, -15300}}, // train G pulling in, TrainG1_Move1: the star's place
    {{-22500, -15300}, {-21200, -15300}}, // the toy train running, ToyTrain: its station
    {{-5600, -18700}, {-3000, -18700}},   // Item043_1's first picture: where it leaves the player
    {{-1700, -11900}, {-3000, -11900}},   // the transit into platform 2 (case 58)
    {{-32900, -11900}, {-1700, -22100}},  // the transit to the last platform (case 127)
    {{-5600, -25500}, {-3000, -22100}},   // the ending's picture: the open gate
};

// Back to the game closes every hint and answer panel, but not the menu pages among them.
constexpr int kFirstHintPanel = 15, kLastHintPanel = 118;
constexpr int kMenuPages[] = {104, 105, 106};

} // namespace terminus::zoom_tables
