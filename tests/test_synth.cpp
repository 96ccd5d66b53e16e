// The sounds made at start-up, and the mixer that plays them.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "audio/sound_manager.hpp"
#include "audio/sound_report.hpp"
#include "platform/loudness.hpp"
#include "platform/synth.hpp"

using namespace terminus;

namespace {

// One rate for all clips, as samples can only be compared one by one when they are the same time
// apart.
constexpr int kRate = 16000;

// A steady 0.5 gives 0.5 and silence gives 0. An empty clip also gives 0, which avoids a division
// by zero.
double rms(const Sound& s) {
    double sum = 0;
    for (float v : s.samples) sum += double(v) * v;
    return s.samples.empty() ? 0 : std::sqrt(sum / double(s.samples.size()));
}

// Cosine similarity of two clips over their common length: 1 for the same waveform.
double similarity(const Sound& a, const Sound& b) {
    // With 300 and 200 samples, only the first 200 of each are compared.
    std::size_t n = std::min(a.samples.size(), b.samples.size());
    double ab = 0, aa = 0, bb = 0;
    for (std::size_t i = 0; i < n; ++i) {
        ab += double(a.samples[i]) * b.samples[i];
        aa += double(a.samples[i]) * a.samples[i];
        bb += double(b.samples[i]) * b.samples[i];
    }
    // Volume cancels out, so a clip and its half-loud copy still give 1. A silent or empty clip
    // gives 0 in place of a division by zero.
    return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0;
}

} // namespace

TEST(Synth, EveryClipTheGamePlaysHasASound) {
    const auto& names = soundClipNames();
    ASSERT_EQ(names.size(), std::size_t(SoundManager::kEffects) + 7);
    for (int i = 0; i < SoundManager::kEffects; ++i)
        EXPECT_EQ(names[std::size_t(i)], SoundManager::clipName(i));
    EXPECT_EQ(names[52], "SE_000_2");
    EXPECT_EQ(names[53], "SE_000_3");
    // The answers to taps that do nothing come after, by name.
    EXPECT_EQ(names[54], "SE_locked");
    EXPECT_EQ(names[57], "SE_press");
    EXPECT_EQ(names[58], "SE_look");
    EXPECT_TRUE(synthesiseClip("SE_052", kRate).samples.empty());
}

TEST(Synth, TheSoundsAreAudibleAndWithinRange) {
    for (const auto& name : soundClipNames()) {
        Sound s = synthesiseClip(name, kRate);
        EXPECT_EQ(s.sampleRate, kRate);
        EXPECT_GT(s.seconds(), 0.02) << name;
        EXPECT_LT(s.seconds(), 13) << name;
        EXPECT_GT(rms(s), clipFamily(name) == ClipFamily::Ambience ? 0.002 : 0.02) << name << " is too quiet";
        float peak = 0;
        for (float v : s.samples) peak = std::max(peak, std::fabs(v));
        EXPECT_LE(peak, kPeakCeiling) << name;
    }
}

// The mix as heard, at the window's rate: each family within its range of loudness, the families
// apart by what they mean, no peak between samples over -1 dBTP, nothing lost to a phone's speaker
// beyond 3 LU, and the station's hum looping without a click.
TEST(Synth, OneLoudnessAFamilyAndNoPeaksBetweenSamples) {
    constexpr int kWindowRate = 48000;
    struct Range {
        ClipFamily family;
        double spread; // the most two clips of the family may differ
        double low = 1e9, high = -1e9;
    };
    std::array<Range, 4> ranges = {
        {{ClipFamily::Tap, 2}, {ClipFamily::Scene, 3}, {ClipFamily::Signal, 2}, {ClipFamily::Ambience, 1}}};
    for (const auto& name : soundClipNames()) {
        const Sound s = synthesiseClip(name, kWindowRate);
        const ClipMeasure m = measureClip(name, s);
        EXPECT_LE(m.truePeakDb, -1.0) << name;
        EXPECT_LE(m.phoneLossLu, 3.0) << name << " loses too much through a phone's speaker";
        EXPECT_LE(m.lufs, familyLevel(m.family).lufs + 0.1) << name;
        Range& r = ranges[std::size_t(m.family)];
        r.low = std::min(r.low, m.lufs);
        r.high = std::max(r.high, m.lufs);
        if (m.family == ClipFamily::Ambience) {
            EXPECT_LE(loopJoin(s), 1.0) << name << " clicks at its loop point";
        }
    }
    for (const Range& r : ranges)
        EXPECT_LE(r.high - r.low, r.spread)
            << familyLevel(r.family).name << ": " << r.low << " to " << r.high;
    const auto level = [&](ClipFamily f) { return ranges[std::size_t(f)].high; };
    EXPECT_GE(level(ClipFamily::Scene) - level(ClipFamily::Tap), 2)
        << "items and the scene a few LU above the taps";
    EXPECT_LE(level(ClipFamily::Signal) - level(ClipFamily::Scene), 4)
        << "the alarm, horn and fanfare stand out, no more";
    EXPECT_GT(level(ClipFamily::Signal), level(ClipFamily::Scene));
    EXPECT_NEAR(level(ClipFamily::Scene) - level(ClipFamily::Ambience), 20, 2)
        << "the hum lies far under the scene";
}

TEST(Synth, TheMeasuresReadKnownSignals) {
    // A full-scale 1 kHz sine reads -3.01 LUFS (the offset of the measure undoes the weighting there);
    // a sine at a quarter of the rate, sampled at its 45 degree points, peaks 3 dB over its samples.
    constexpr int kR = 48000;
    std::vector<float> sine(kR), quarter(kR);
    for (int i = 0; i < kR; ++i) {
        sine[std::size_t(i)] = float(std::sin(2 * M_PI * 1000 * i / kR));
        quarter[std::size_t(i)] = float(std::sin(2 * M_PI * (i + 0.5) / 4));
    }
    EXPECT_NEAR(momentaryMaxLufs(sine, kR), -3.01, 0.1);
    EXPECT_NEAR(samplePeakDb(sine), 0, 0.01);
    EXPECT_NEAR(samplePeakDb(quarter), -3.01, 0.05);
    EXPECT_NEAR(truePeakDb(quarter), 0, 0.3);
    EXPECT_LT(phoneSpeakerLufs(sine, kR), momentaryMaxLufs(sine, kR) + 0.1);
    std::vector<float> low(kR);
    for (int i = 0; i < kR; ++i) low[std::size_t(i)] = float(std::sin(2 * M_PI * 60 * i / kR));
    EXPECT_GT(momentaryMaxLufs(low, kR) - phoneSpeakerLufs(low, kR), 20) << "a 60 Hz hum is lost on a phone";
    EXPECT_EQ(momentaryMaxLufs({}, kR), -200);
}

TEST(Synth, NoTwoSoundsAreAlike) {
    std::vector<Sound> sounds;
    for (const auto& name : soundClipNames()) sounds.push_back(synthesiseClip(name, kRate));
    const auto& names = soundClipNames();
    // Starting j after i compares each pair once and no clip with itself: 54 clips make 54 * 53 /
    // 2 = 1431 pairs.
    for (std::size_t i = 0; i < sounds.size(); ++i)
        for (std::size_t j = i + 1; j < sounds.size(); ++j)
            EXPECT_LT(similarity(sounds[i], sounds[j]), 0.9) << names[i] << " sounds like " << names[j];
}

// The answers to a tap that did nothing are as loud as the taps, under the scene's sounds, and short: a
// locked door tried ten times must not weary the player.
TEST(Synth, TheAnswersToIdleTapsAreQuietAndShort) {
    for (const char* name : {"SE_locked", "SE_nothing", "SE_wrong", "SE_press", "SE_look"}) {
        Sound s = synthesiseClip(name, kRate);
        EXPECT_EQ(clipFamily(name), ClipFamily::Tap) << name;
        EXPECT_LT(s.seconds(), 0.5) << name;
    }
}

TEST(Synth, TheSameClipEveryTime) {
    // The samples must match exactly, so anything noise-like in the clip has to repeat too.
    EXPECT_EQ(synthesiseClip("SE_035", kRate).samples, synthesiseClip("SE_035", kRate).samples);
}

TEST(Mixer, ASumOverFullScaleIsBentNotClipped) {
    SoundBank bank(kRate);
    Mixer mixer(bank);
    // The horn and the alarm at once, each far louder than any one output plays: the sum stays under
    // full scale, and where it is quiet it passes untouched.
    int a = mixer.addOutput(false), b = mixer.addOutput(false), c = mixer.addOutput(false);
    mixer.play(a, "SE_038");
    mixer.play(b, "SE_044");
    mixer.play(c, "SE_051");
    std::vector<float> out(static_cast<std::size_t>(kRate));
    mixer.mix(out.data(), out.size());
    float peak = 0;
    for (float v : out) peak = std::max(peak, std::fabs(v));
    EXPECT_LT(peak, 1.0f);

    Mixer quiet(bank);
    int one = quiet.addOutput(false);
    quiet.play(one, "SE_012");
    const Sound& tick = *bank.find("SE_012");
    std::vector<float> same(tick.samples.size());
    quiet.mix(same.data(), same.size());
    EXPECT_EQ(same, tick.samples);
}

TEST(Mixer, PlaysAClipOnceAndALoopUntilStopped) {
    SoundBank bank(kRate);
    Mixer mixer(bank);
    // The flag chooses whether an output loops: false for the one-shot effects, true for the
    // ambience.
    int effects = mixer.addOutput(false), ambience = mixer.addOutput(true);
    const Sound& click = *bank.find("SE_012");
    // Exactly as long as the clip, so a single mix plays it to its end and the buffer can be
    // compared with it sample for sample.
    std::vector<float> out(click.samples.size());

    mixer.play(effects, "SE_012");
    EXPECT_TRUE(mixer.isPlaying(effects));
    mixer.mix(out.data(), out.size());
    EXPECT_EQ(out, click.samples);
    EXPECT_FALSE(mixer.isPlaying(effects)) << "a one-shot ends with its last sample";

    mixer.play(ambience, "SE_000_3");
    // Twice the clip and ten samples more, so the loop has to pass its end two times and still be
    // playing.
    std::vector<float> longer(bank.find("SE_000_3")->samples.size() * 2 + 10);
    mixer.mix(longer.data(), longer.size());
    EXPECT_TRUE(mixer.isPlaying(ambience));
    mixer.stop(ambience);
    EXPECT_FALSE(mixer.isPlaying(ambience));
    // The buffer still holds the click from the first mix, so zeros here show that mix()
    // overwrites it even when nothing plays.
    mixer.mix(out.data(), out.size());
    for (float v : out) ASSERT_EQ(v, 0.0f);

    mixer.play(effects, "no such clip");
    EXPECT_FALSE(mixer.isPlaying(effects));
}
