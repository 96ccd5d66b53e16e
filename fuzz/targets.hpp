#pragma once

// The readers of outside text, each wrapped so that it takes any bytes and checks what the reader
// promises about its result. The libFuzzer programs, the seed-corpus tool and the regression tests all
// call these, so a crash found by the fuzzer replays the same way everywhere.

#include <string>
#include <string_view>
#include <vector>

namespace terminus::fuzz {

// Each returns for any input. A broken promise (or a sanitizer) stops the program with a message.
void saveReader(std::string_view input); // parseGameData
void sceneText(std::string_view input);  // parseSceneText
void script(std::string_view input);     // parseScript

struct Target {
    const char* name; // "save_reader", "scene_text", "script": also the corpus and fixture folder names
    void (*run)(std::string_view input);
    // Line-based readers keep no state from one line to the next, so each line is a seed of its own.
    bool lineBased;
};
const std::vector<Target>& targets();
const Target* findTarget(std::string_view name);

struct Seed {
    std::string name; // where it came from, for messages
    std::string text;
};

// The valid inputs of a target: for the save reader a fresh and a well-used save written by the game's
// own writer and the save fixtures; for the scene reader the shipped scene files; for the script reader
// the scenario scripts and the demo. `sourceDir` is the top of the source tree.
std::vector<Seed> seedsOf(const Target& target, const std::string& sourceDir);

// Every prefix of `text` (from empty to one byte short) and every single-bit flip, in that order, each
// handed to `visit`. `stride` > 1 takes only every stride-th of each, to sample a long text quickly.
template <class Visit>
std::size_t forEachDamaged(const std::string& text, std::size_t stride, Visit&& visit) {
    std::size_t count = 0;
    for (std::size_t n = 0; n < text.size(); n += stride, ++count) visit(std::string_view(text).substr(0, n));
    std::string flipped = text;
    for (std::size_t bit = 0; bit < text.size() * 8; bit += stride, ++count) {
        char& c = flipped[bit / 8];
        c = char(c ^ (1 << (bit % 8)));
        visit(std::string_view(flipped));
        c = char(c ^ (1 << (bit % 8)));
    }
    return count;
}

} // namespace terminus::fuzz
