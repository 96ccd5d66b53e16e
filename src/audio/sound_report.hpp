#pragma once

#include <string>
#include <vector>

#include "platform/synth.hpp"

namespace terminus {

// What a clip measures as heard: its length, its peaks, its loudness and what a phone's speaker takes
// from it. `terminus sounds DIR` writes this table beside every clip as a WAV file.
struct ClipMeasure {
    std::string name;
    ClipFamily family = ClipFamily::Scene;
    double seconds = 0;
    double peakDb = 0;     // highest sample, dBFS
    double truePeakDb = 0; // highest peak between samples, dBTP
    double lufs = 0;       // loudest 400 ms, LUFS
    double phoneLossLu = 0;
};

ClipMeasure measureClip(const std::string& name, const Sound& sound);

// The clip's sample rate, mono, 16-bit PCM. False when the file cannot be written.
bool writeWav(const std::string& path, const Sound& sound);

// A Markdown table of the measures, one clip a row.
std::string soundTable(const std::vector<ClipMeasure>& clips);

// The loop point of a looping clip: the jump from its last sample to its first, against the largest step
// between neighbouring samples anywhere inside it (1 or less joins without a click).
double loopJoin(const Sound& sound);

} // namespace terminus
