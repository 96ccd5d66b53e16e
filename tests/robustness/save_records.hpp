#pragma once

// What the save loop and the kill test agree on: the records the loop saves and the journal it keeps.

#include <cstdint>
#include <string>
#include <string_view>

#include "state/game_data.hpp"

namespace terminus::robustness {

// FNV-1a: names a save text in the journal without writing the whole text there.
inline std::uint64_t textHash(std::string_view text) {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (unsigned char c : text) {
        h ^= c;
        h *= 0x100000001b3ULL;
    }
    return h;
}

inline std::uint64_t mix(std::uint64_t z) {
    z += 0x9e3779b97f4a7c15ULL;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// A whole record that no other (run, step) produces: every item position carries the run and the step,
// and every flag comes from them, so half of one save and half of another can never pass for a third.
// Runs and steps stay below 2^24 so that the floats hold them exactly.
inline GameData recordFor(std::uint32_t run, std::uint32_t step) {
    GameData d;
    const std::uint64_t seed = mix((std::uint64_t(run) << 32) | step);
    std::uint64_t n = 0;
    auto flag = [&]() {
        bool b = (mix(seed + n / 64) >> (n % 64)) & 1u;
        ++n;
        return b;
    };
    // The item box stays packed from slot 0, as the game keeps it.
    int held = int(mix(run ^ (std::uint64_t(step) << 16)) % 27);
    for (int s = 0; s < 48; ++s) d.isFull[s] = s < held;
    for (int i = 0; i < 69; ++i) {
        d.getImage[i] = flag();
        d.AfterUseImage[i] = d.getImage[i] && flag();
        d.itemPos[i] = {float(run), float(step), float(i) + 0.25f};
    }
    for (bool& b : d.isSc) b = flag();
    d.before_cameraXpos = -1700;
    d.before_cameraYpos = -1700;
    for (bool& b : d.isClear_m) b = flag();
    d.isKyukeiKey = flag();
    d.is500yen = flag();
    d.isRedTrain = flag();
    d.isGreenTrain = !d.isRedTrain && flag();
    d.isGreenSealed = flag();
    d.isGreenSealed_Comp = d.isGreenSealed && flag();
    for (bool& b : d.isRewardCheck) b = flag();
    return d;
}

// The journal is a text file the loop appends to with one write() a line, so every line that was
// written survives the kill. Lines:
//   C                   the content is loaded; the start-up (and its loads of the save) comes next
//   S                   the game has started
//   K <run> <step>      the loop is about to save recordFor(run, step)
//   W <hash> <length>   player.txt.tmp holds this text and is about to be renamed over player.txt
//   R                   that rename returned
//   L <level> <text>    the game logged a warning or an error
inline constexpr std::string_view kJournalName = "journal.txt";

} // namespace terminus::robustness
