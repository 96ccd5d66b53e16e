/*
 * Measures sounds, formats the measures as a Markdown table and writes samples out as WAV files.
 * The WAV header is built field by field through small little-endian helpers, and a separate check
 * rates how smoothly a loop joins.
 */
#include "audio/sound_report.hpp"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>

#include "platform/loudness.hpp"

namespace terminus {

ClipMeasure measureClip(const std::string& name, const Sound& sound) {
    ClipMeasure m;
    m.name = name;
    m.family = clipFamily(name);
    m.seconds = sound.seconds();
    m.peakDb = samplePeakDb(sound.samples);
    m.truePeakDb = truePeakDb(sound.samples);
    m.lufs = momentaryMaxLufs(sound.samples, sound.sampleRate);
    // A difference of two loudness values: -20 LUFS in full and -26 through the phone speaker give
    // a loss of 6 LU.
    m.phoneLossLu = m.lufs - phoneSpeakerLufs(sound.samples, sound.sampleRate);
    return m;
}

namespace {

// Low byte first, as WAV requires, whatever the host's byte order: 0x1234 goes out as 34 12.
void put16(std::ofstream& out, std::uint16_t v) {
    const char b[2] = {char(v & 0xff), char(v >> 8)};
    out.write(b, 2);
}

void put32(std::ofstream& out, std::uint32_t v) {
    put16(out, std::uint16_t(v & 0xffff));
    put16(out, std::uint16_t(v >> 16));
}

std::string fixed(double v, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

} // namespace

bool writeWav(const std::string& path, const Sound& sound) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    const auto bytes = std::uint32_t(sound.samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36.
    put32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, std::uint32_t(sound.sampleRate));
    put32(out, std::uint32_t(sound.sampleRate * 2));
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, bytes);
    for (float s : sound.samples) {
        // Clamping comes before scaling so that an overshoot cannot wrap in 16 bits; 1.5 becomes
        // 32767 and -1.5 becomes -32767.
        const long v = std::lround(std::fmax(-1.0, std::fmin(1.0, double(s))) * 32767);
        put16(out, std::uint16_t(std::int16_t(v)));
    }
    // Flushing first lets a late write error show in the result.
    return bool(out.flush());
}

std::string soundTable(const std::vector<ClipMeasure>& clips) {
    std::string t = "| Clip | Family | Length (s) | Peak (dBFS) | True peak (dBTP) | Loudness (LUFS) | Phone "
                    "loss (LU) |\n"
                    "|---|---|---:|---:|---:|---:|---:|\n";
    for (const ClipMeasure& c : clips)
        t += "| `" + c.name + "` | " + familyLevel(c.family).name + " | " + fixed(c.seconds, 2) + " | " +
             fixed(c.peakDb, 1) + " | " + fixed(c.truePeakDb, 1) + " | " + fixed(c.lufs, 1) + " | " +
             fixed(c.phoneLossLu, 1) + " |\n";
    return t;
}

// For samples 0, 0.2, 0.1 the largest step is 0.2 and the join 0.1, giving 0.5. A constant clip
// gives 0 instead of dividing by zero.
double loopJoin(const Sound& sound) {
    const auto& s = sound.samples;
    if (s.size() < 3) return 0;
    double largest = 0;
    for (std::size_t i = 1; i < s.size(); ++i)
        largest = std::fmax(largest, std::fabs(double(s[i]) - s[i - 1]));
    const double join = std::fabs(double(s.front()) - s.back());
    return largest > 0 ? join / largest : 0;
}

} // namespace terminus
