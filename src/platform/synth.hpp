#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace terminus {

// A mono clip of float samples from -1 to 1.
struct Sound {
    int sampleRate = 0;
    std::vector<float> samples;
    double seconds() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0; }
};

// Every clip the game plays: the effects "SE_000" ... "SE_051", then the second player's "SE_000_2" and
// "SE_000_3", then the quiet answers to taps that do nothing: "SE_locked" (a locked thing rattles),
// "SE_nothing" (an item used where it does nothing), "SE_wrong" (a wrong sequence), "SE_press" (a
// push button without a sound of its own) and "SE_look" (a plain thing of a view tapped).
const std::vector<std::string>& soundClipNames();

// Every clip is mastered to the loudness of its family (momentary maximum, K-weighted): the chrome's and
// the puzzles' taps, notches, clicks and swishes; the items' and the scene's sounds a few LU above them;
// the alarm, the horn and the fanfare above those; and the station's own hum far under everything.
enum class ClipFamily { Tap, Scene, Signal, Ambience };

struct FamilyLevel {
    const char* name;
    double lufs;
};

FamilyLevel familyLevel(ClipFamily family);
ClipFamily clipFamily(std::string_view name);

// The highest sample of any clip: 2.5 dB under full scale, so that with band-limited waves the peaks
// between samples stay under -1 dBTP.
inline constexpr float kPeakCeiling = 0.75f;

// The game ships no sound files: each clip is made at start-up from a short recipe (a step, a click, a
// chime, a train's rumble, a door, ...), the same every time. An unknown name gives an empty sound.
Sound synthesiseClip(std::string_view name, int sampleRate);

// Every clip, made once for one sample rate.
class SoundBank {
public:
    explicit SoundBank(int sampleRate);
    int sampleRate() const { return sampleRate_; }
    const Sound* find(std::string_view name) const;

private:
    int sampleRate_;
    std::map<std::string, Sound, std::less<>> sounds_;
};

// Mixes the game's audio outputs, one clip at a time on each. Not thread-safe: a front end whose device
// pulls samples on another thread holds its device lock around every call.
class Mixer {
public:
    explicit Mixer(const SoundBank& bank) : bank_(bank) {}

    // A looping output starts its clip again at the end until it is stopped.
    int addOutput(bool loops);
    // Makes `clip` the output's current clip, from its start; an unknown clip leaves the output silent.
    void play(int output, std::string_view clip);
    void stop(int output);
    bool isPlaying(int output) const;
    // The output's volume, 0 to 1, from the next sample on.
    void setGain(int output, float gain);
    // Writes the sum of every output's next `frames` samples into `out` (mono), through a soft limiter:
    // an effect over the station's hum never clips hard.
    void mix(float* out, std::size_t frames);

private:
    struct Output {
        bool loops = false;
        const Sound* sound = nullptr;
        std::size_t position = 0;
        float gain = 1;
    };
    const SoundBank& bank_;
    std::vector<Output> outputs_;
};

} // namespace terminus
