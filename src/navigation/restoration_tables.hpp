#pragma once

#include <array>
#include <span>

#include "navigation/panel_manager.hpp"
#include "state/game_data.hpp"

// The scene restoration's tables, blocks 2 to 21 in the order All_PanelChange runs them, each with its
// input flags, its objects and one row per combination it sets. Block 1 (the camera marks), the train
// lights of block 21 and block 22 (Continue) are in restoration.cpp.
namespace terminus::restoration_tables {

using Field = SceneObject* PanelManager::*;
using P = PanelManager;

// A save flag that a block reads: a numbered family with its number, or one of the single flags.
enum class Family : unsigned char { Used, Got, Photo, Clear, KyukeiKey, Yen500, RedTrain, GreenTrain };
struct Flag {
    Family family;
    int number = 0;
};
// AfterUseImageNNN, getImageNNN, isScNNN, isClear_mN
constexpr Flag used(int item) {
    return {Family::Used, item};
}
constexpr Flag got(int item) {
    return {Family::Got, item};
}
constexpr Flag photo(int n) {
    return {Family::Photo, n};
}
constexpr Flag clear(int mystery) {
    return {Family::Clear, mystery};
}
constexpr Flag kKyukeiKey = {Family::KyukeiKey};
constexpr Flag k500yen = {Family::Yen500};
constexpr Flag kRedTrain = {Family::RedTrain};
constexpr Flag kGreenTrain = {Family::GreenTrain};

// The flag in a record; `Data` is GameData or const GameData.
template <class Data> auto& saveFlag(Data& d, Flag f) {
    switch (f.family) {
    case Family::Used: return d.AfterUseImage[f.number];
    case Family::Got: return d.getImage[f.number];
    case Family::Photo: return d.isSc[f.number];
    case Family::Clear: return d.isClear_m[f.number];
    case Family::KyukeiKey: return d.isKyukeiKey;
    case Family::Yen500: return d.is500yen;
    case Family::RedTrain: return d.isRedTrain;
    case Family::GreenTrain: return d.isGreenTrain;
    }
    return d.isKyukeiKey; // every family is handled above
}

// What a row asks of one input: false, true, or either.
enum class Is : unsigned char { Any, F, T };
using enum Is;

constexpr int kMaxInputs = 5;
constexpr int kMaxActive = 9;

// One row: a value per input of its block, in the block's order, and the objects it shows (unused
// places are null; a block's objects never are).
struct Row {
    std::array<Is, kMaxInputs> when;
    std::array<Field, kMaxActive> active;

    constexpr bool shows(Field f) const {
        for (Field a : active)
            if (a == f) return true;
        return false;
    }
};

struct Block {
    int step; // its place in the order All_PanelChange runs the blocks
    std::span<const Flag> inputs;
    std::span<const Field> objects; // set in this order
    std::span<const Row> rows;
    // The train block alone changes nothing when no row matches; every other block has a row for every
    // combination of its inputs.
    bool untouchedOtherwise = false;
};

// The input values as bits, input i in bit i.
constexpr bool matches(const Row& row, std::size_t inputCount, unsigned values) {
    for (std::size_t i = 0; i < inputCount; ++i) {
        const bool v = (values >> i) & 1u;
        if (row.when[i] == T && !v) return false;
        if (row.when[i] == F && v) return false;
    }
    return true;
}

// The first row that matches, or null.
constexpr const Row* matchingRow(const Block& b, unsigned values) {
    for (const Row& row : b.rows)
        if (matches(row, b.inputs.size(), values)) return &row;
    return nullptr;
}

// 2. Picture 12: the juice and the lunch set down, and the box they open with item 002 inside.
constexpr Flag kJuiceLunchInputs[] = {used(0), used(1), got(2)};
constexpr Field kJuiceLunchObjects[] = {
    &P::R1_12_2_jON,       &P::R1_12_3_fON, &P::R1_12_4_open_bON,
    &P::R1_12_5_open_bOFF, &P::Use_Item000, &P::Use_Item001,
};
constexpr Row kJuiceLunchRows[] = {
    {{F, F, Any}, {&P::Use_Item000, &P::Use_Item001}},
    {{F, T, F}, {&P::R1_12_3_fON, &P::Use_Item000}},
    {{F, T, T}, {&P::Use_Item000, &P::Use_Item001}},
    {{T, F, F}, {&P::R1_12_2_jON, &P::Use_Item001}},
    {{T, F, T}, {&P::Use_Item000, &P::Use_Item001}},
    {{T, T, F}, {&P::R1_12_2_jON, &P::R1_12_3_fON, &P::R1_12_4_open_bON}},
    {{T, T, T}, {&P::R1_12_2_jON, &P::R1_12_3_fON, &P::R1_12_5_open_bOFF}},
};

// 3. The heart sign (item 002) and train A's two rides (item 003). The uncoupled train and the lever
// half way are only shown during the ride itself, so no row names them.
constexpr Flag kTrainAInputs[] = {used(2), used(3)};
constexpr Field kTrainAObjects[] = {
    &P::R1_15_2_heatON,    &P::Use_Item002,       &P::R1_1_1_a_trainA,   &P::R1_1_2_b_trainA,
    &P::R1_1_3_c_trainA,   &P::R1_2_3_a_trainA,   &P::R1_2_4_b_trainA,   &P::R1_2_5_c_trainA,
    &P::R1_13_1_ab_trainA, &P::R1_13_2_c1_trainA, &P::R1_13_3_c2_trainA, &P::R1_40_1_leverOFF,
    &P::R1_40_2_leverON,   &P::R1_40_3_leverON,   &P::R1_45_1_a_trainA,  &P::R1_45_2_b_trainA,
    &P::R1_45_3_c_trainA,  &P::R1_31_1_trainON,   &P::R1_32_1_trainON,   &P::R1_14_1_heartON,
};
constexpr Row kTrainARows[] = {
    {{F, Any},
     {&P::Use_Item002, &P::R1_1_1_a_trainA, &P::R1_2_3_a_trainA, &P::R1_13_1_ab_trainA, &P::R1_40_1_leverOFF,
      &P::R1_45_1_a_trainA}},
    {{T, F},
     {&P::R1_15_2_heatON, &P::R1_1_2_b_trainA, &P::R1_2_4_b_trainA, &P::R1_13_1_ab_trainA,
      &P::R1_40_1_leverOFF, &P::R1_45_2_b_trainA, &P::R1_14_1_heartON}},
    {{T, T},
     {&P::R1_15_2_heatON, &P::R1_1_3_c_trainA, &P::R1_2_5_c_trainA, &P::R1_13_3_c2_trainA,
      &P::R1_40_3_leverON, &P::R1_45_3_c_trainA, &P::R1_31_1_trainON, &P::R1_32_1_trainON,
      &P::R1_14_1_heartON}},
};

// 4. The rest-room key and its door; the door half open belongs to the opening only.
constexpr Flag kRestRoomInputs[] = {kKyukeiKey};
constexpr Field kRestRoomObjects[] = {
    &P::R1_43_1_b_key, &P::R1_43_2_open1, &P::R1_43_3_open2,
    &P::R1_44_1_b_key, &P::R1_44_2_a_key, &P::R1_13_4_dOpen,
};
constexpr Row kRestRoomRows[] = {
    {{F}, {&P::R1_43_1_b_key, &P::R1_44_1_b_key}},
    {{T}, {&P::R1_43_3_open2, &P::R1_44_2_a_key, &P::R1_13_4_dOpen}},
};

// 5. The 500-yen coin (item 006) lying in pictures 46 and 49.
constexpr Flag kCoinInputs[] = {got(6)};
constexpr Field kCoinObjects[] = {&P::R1_46_4_500OFF, &P::R1_49_1_500ON, &P::R1_49_2_500OFF};
constexpr Row kCoinRows[] = {
    {{F}, {&P::R1_49_1_500ON}},
    {{T}, {&P::R1_46_4_500OFF, &P::R1_49_2_500OFF}},
};

// 6. The machine's cover (the 500-yen coin) and what using item 007 leaves.
constexpr Flag kMachineInputs[] = {k500yen, used(7)};
constexpr Field kMachineObjects[] = {
    &P::R1_58_1_coON, &P::R1_58_2_coOFF, &P::R1_58_3_typeON, &P::R1_58_4_moniON,
    &P::R1_59_1_coON, &P::R1_59_2_coOFF, &P::R1_59_3_typeON,
};
constexpr Row kMachineRows[] = {
    {{F, Any}, {&P::R1_58_1_coON, &P::R1_59_1_coON}},
    {{T, F}, {&P::R1_58_2_coOFF, &P::R1_59_2_coOFF}},
    {{T, T}, {&P::R1_58_3_typeON, &P::R1_58_4_moniON, &P::R1_59_3_typeON}},
};

// 7. The clover sign (item 008) and the door of train D's ride.
constexpr Flag kCloverInputs[] = {used(8)};
constexpr Field kCloverObjects[] = {
    &P::R1_15_3_cloverON, &P::Use_Item008, &P::R1_51_1_dClose, &P::R1_51_2_dOpen, &P::R1_14_2_cloverON,
};
constexpr Row kCloverRows[] = {
    {{F}, {&P::Use_Item008, &P::R1_51_1_dClose}},
    {{T}, {&P::R1_15_3_cloverON, &P::R1_51_2_dOpen, &P::R1_14_2_cloverON}},
};

// 8. The bridge of item 005.
constexpr Flag kBridge005Inputs[] = {used(5)};
constexpr Field kBridge005Objects[] = {&P::R1_51_3_bridgeON, &P::Use_Item005};
constexpr Row kBridge005Rows[] = {
    {{F}, {&P::Use_Item005}},
    {{T}, {&P::R1_51_3_bridgeON}},
};

// 9. The coin in the ice machine (item 006) and the ice it gives (item 010).
constexpr Flag kIceInputs[] = {used(6), got(10)};
constexpr Field kIceObjects[] = {
    &P::Use_Item006_2,  &P::R1_79_1_b500,  &P::R1_79_2_a500,
    &P::R1_79_3_iceOFF, &P::R1_70_1_iceON, &P::R1_77_1_iceON,
};
constexpr Row kIceRows[] = {
    {{F, Any}, {&P::Use_Item006_2, &P::R1_79_1_b500}},
    {{T, F}, {&P::R1_79_2_a500, &P::R1_70_1_iceON, &P::R1_77_1_iceON}},
    {{T, T}, {&P::R1_79_3_iceOFF}},
};

// 10. The fan (item 012) hung on its hook.
constexpr Flag kFanInputs[] = {used(12)};
constexpr Field kFanObjects[] = {
    &P::R1_80_1_sensuON,
    &P::R1_81_1_sensuON,
    &P::R1_81_2_sensuOFF,
    &P::R1_72_1_sensuON,
};
constexpr Row kFanRows[] = {
    {{F}, {&P::R1_81_2_sensuOFF}},
    {{T}, {&P::R1_80_1_sensuON, &P::R1_81_1_sensuON, &P::R1_72_1_sensuON}},
};

// 11. The tea box the screwdriver (item 013) opens, and the tea inside (item 014).
constexpr Flag kTeaInputs[] = {used(13), got(14)};
constexpr Field kTeaObjects[] = {
    &P::R1_88_1_close, &P::R1_88_2_open, &P::R1_88_3_teaOFF, &P::R1_70_2_nejiOFF, &P::R1_87_1_nejiOFF,
};
constexpr Row kTeaRows[] = {
    {{F, Any}, {&P::R1_88_1_close}},
    {{T, F}, {&P::R1_88_2_open, &P::R1_70_2_nejiOFF, &P::R1_87_1_nejiOFF}},
    {{T, T}, {&P::R1_88_3_teaOFF, &P::R1_70_2_nejiOFF, &P::R1_87_1_nejiOFF}},
};

// 12. The tea bottle (item 014) on M10's stand, and item 015 on it: the same objects and rule as
// M10_clearPanelMove.
constexpr Flag kBottleInputs[] = {used(14), clear(10), got(15)};
constexpr Field kBottleObjects[] = {
    &P::R1_90_1_petOFF,      &P::R1_90_2_petON, &P::R1_90_3_petONdaiON,
    &P::R1_90_4_petONdaiOFF, &P::R1_83_1_petON, &P::R1_83_2_petONdaiON,
    &P::R1_83_3_petONdaiOFF, &P::R1_71_1_petON, &P::R1_71_2_petONdaiOFF,
};
constexpr Row kBottleRows[] = {
    {{F, Any, Any}, {&P::R1_90_1_petOFF}},
    {{T, F, F}, {&P::R1_90_2_petON, &P::R1_83_1_petON, &P::R1_71_1_petON}},
    {{T, F, T}, {&P::R1_90_1_petOFF}},
    {{T, T, F}, {&P::R1_90_3_petONdaiON, &P::R1_83_2_petONdaiON, &P::R1_71_2_petONdaiOFF}},
    {{T, T, T}, {&P::R1_90_4_petONdaiOFF, &P::R1_83_3_petONdaiOFF, &P::R1_71_2_petONdaiOFF}},
};

// 13. Trains E (red) and F (green) at the platform, on u15, u16, red, green, u20. Only five
// combinations are set (the third row holds two); in any other the pictures stay as the last sequence
// or rebuild left them.
constexpr Flag kTrainsInputs[] = {used(15), used(16), kRedTrain, kGreenTrain, used(20)};
constexpr Field kTrainsObjects[] = {
    &P::R1_68_1_trainEOFF, &P::Use_Item015,       &P::R1_95_2_daiON,     &P::R1_95_3_spaON,
    &P::R1_109_1_spaOFF,   &P::R1_109_2_spaON,    &P::R1_68_2_trainEON,  &P::R1_68_3_trainFON,
    &P::R1_67_1_trainOFF,  &P::R1_67_2_trainEON,  &P::R1_67_3_trainFON,  &P::R1_51_4_trainEON,
    &P::R1_51_5_trainFON,  &P::R1_133_1_trainOFF, &P::R1_133_2_trainEON, &P::R1_133_3_trainFON,
};
constexpr Row kTrainsRows[] = {
    {{F, F, F, F, F},
     {&P::R1_68_1_trainEOFF, &P::Use_Item015, &P::R1_109_1_spaOFF, &P::R1_67_1_trainOFF,
      &P::R1_133_1_trainOFF}},
    {{T, F, T, F, F},
     {&P::R1_95_2_daiON, &P::R1_109_1_spaOFF, &P::R1_68_2_trainEON, &P::R1_67_2_trainEON,
      &P::R1_51_4_trainEON, &P::R1_133_2_trainEON}},
    {{T, T, T, F, Any},
     {&P::R1_95_2_daiON, &P::R1_95_3_spaON, &P::R1_109_2_spaON, &P::R1_68_2_trainEON, &P::R1_67_2_trainEON,
      &P::R1_51_4_trainEON, &P::R1_133_2_trainEON}},
    {{T, T, F, T, F},
     {&P::R1_95_2_daiON, &P::R1_95_3_spaON, &P::R1_109_2_spaON, &P::R1_68_3_trainFON, &P::R1_67_3_trainFON,
      &P::R1_51_5_trainFON, &P::R1_133_3_trainFON}},
};

// 14. The button (item 018) set in place.
constexpr Flag kButtonInputs[] = {used(18)};
constexpr Field kButtonObjects[] = {
    &P::R1_121_1_buttonOFF,
    &P::R1_121_2_buttonON,
    &P::R1_110_1_buttonON,
    &P::R1_111_2_buttonON,
};
constexpr Row kButtonRows[] = {
    {{F}, {&P::R1_121_1_buttonOFF}},
    {{T}, {&P::R1_121_2_buttonON, &P::R1_110_1_buttonON, &P::R1_111_2_buttonON}},
};

// 15. Item 020 set in place, and the door of the last ride.
constexpr Flag kDoor020Inputs[] = {used(20)};
constexpr Field kDoor020Objects[] = {
    &P::R1_143_2_staON, &P::R1_143_1_staOFF, &P::R1_100_1_dClose, &P::R1_100_2_dOpen, &P::R1_95_4_staON,
};
constexpr Row kDoor020Rows[] = {
    {{F}, {&P::R1_143_1_staOFF, &P::R1_100_1_dClose}},
    {{T}, {&P::R1_143_2_staON, &P::R1_100_2_dOpen, &P::R1_95_4_staON}},
};

// 16. The bridge of item 021.
constexpr Flag kBridge021Inputs[] = {used(21)};
constexpr Field kBridge021Objects[] = {&P::R1_100_3_bridgeON, &P::Use_Item021};
constexpr Row kBridge021Rows[] = {
    {{F}, {&P::Use_Item021}},
    {{T}, {&P::R1_100_3_bridgeON}},
};

// 17. The plank (item 021) lying in picture 145 until it is taken.
constexpr Flag kPlankInputs[] = {got(21)};
constexpr Field kPlankObjects[] = {&P::R1_145_1_itaON, &P::R1_145_2_itaOFF, &P::R1_72_4_itaOFF};
constexpr Row kPlankRows[] = {
    {{F}, {&P::R1_145_1_itaON}},
    {{T}, {&P::R1_145_2_itaOFF, &P::R1_72_4_itaOFF}},
};

// 18. The lamp at the end of the toy train's ride: items 019 and 017 used, item 023 taken.
constexpr Flag kLampInputs[] = {used(19), used(17), got(23)};
constexpr Field kLampObjects[] = {
    &P::R1_157_1_lightOFF,
    &P::R1_157_2_lightON,
    &P::R1_157_4_kaisyu,
    &P::R1_157_3_Comp,
};
constexpr Row kLampRows[] = {
    {{F, Any, Any}, {&P::R1_157_1_lightOFF}}, {{T, F, F}, {&P::R1_157_2_lightON}},
    {{T, F, T}, {&P::R1_157_1_lightOFF}},     {{T, T, F}, {&P::R1_157_4_kaisyu}},
    {{T, T, T}, {&P::R1_157_3_Comp}},
};

// 19. The card slot: the card (item 022) put in, charged (item 024), and taken back (item 025). No row
// names the banknote, so the rebuild always hides it.
constexpr Flag kCardInputs[] = {used(22), used(24), got(25)};
constexpr Field kCardObjects[] = {
    &P::R1_161_1_cardON,
    &P::Use_Item022,
    &P::R1_161_3_FullcardON,
    &P::R1_161_2_billON,
};
constexpr Row kCardRows[] = {
    {{F, Any, Any}, {&P::Use_Item022}},
    {{T, F, F}, {&P::R1_161_1_cardON}},
    {{T, F, T}, {&P::Use_Item022}},
    {{T, T, F}, {&P::R1_161_3_FullcardON}},
    {{T, T, T}, {}},
};

// 20. The gate the charged card (item 025) opens.
constexpr Flag kGateInputs[] = {used(25)};
constexpr Field kGateObjects[] = {&P::R1_155_1_close, &P::R1_155_2_open};
constexpr Row kGateRows[] = {
    {{F}, {&P::R1_155_1_close}},
    {{T}, {&P::R1_155_2_open}},
};

// 21. The card reader's light: always off after a rebuild.
constexpr Field kReaderObjects[] = {&P::R1_156_2_icON};
constexpr Row kReaderRows[] = {{{}, {}}};

constexpr Block kBlocks[] = {
    {2, kJuiceLunchInputs, kJuiceLunchObjects, kJuiceLunchRows},
    {3, kTrainAInputs, kTrainAObjects, kTrainARows},
    {4, kRestRoomInputs, kRestRoomObjects, kRestRoomRows},
    {5, kCoinInputs, kCoinObjects, kCoinRows},
    {6, kMachineInputs, kMachineObjects, kMachineRows},
    {7, kCloverInputs, kCloverObjects, kCloverRows},
    {8, kBridge005Inputs, kBridge005Objects, kBridge005Rows},
    {9, kIceInputs, kIceObjects, kIceRows},
    {10, kFanInputs, kFanObjects, kFanRows},
    {11, kTeaInputs, kTeaObjects, kTeaRows},
    {12, kBottleInputs, kBottleObjects, kBottleRows},
    {13, kTrainsInputs, kTrainsObjects, kTrainsRows, true},
    {14, kButtonInputs, kButtonObjects, kButtonRows},
    {15, kDoor020Inputs, kDoor020Objects, kDoor020Rows},
    {16, kBridge021Inputs, kBridge021Objects, kBridge021Rows},
    {17, kPlankInputs, kPlankObjects, kPlankRows},
    {18, kLampInputs, kLampObjects, kLampRows},
    {19, kCardInputs, kCardObjects, kCardRows},
    {20, kGateInputs, kGateObjects, kGateRows},
    {21, {}, kReaderObjects, kReaderRows},
};

// 1. The album's photos; a photo taken hides its camera mark for good.
constexpr int kPhotos = 32;

// 22. Continue is offered once any of these is true.
constexpr Flag kContinueFlags[] = {photo(0), photo(1), photo(4), photo(7), photo(8), clear(0), clear(1)};

} // namespace terminus::restoration_tables
