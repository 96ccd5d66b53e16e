// The sounds made at start-up, and the mixer that plays them.
#include <gtest/gtest.h>

#include <cmath>

#include "audio/sound_manager.hpp"
#include "platform/synth.hpp"

using namespace terminus;

namespace {

constexpr int kRate = 16000;

double rms(const Sound& s) {
    double sum = 0;
    for (float v : s.samples) sum += double(v) * v;
    return s.samples.empty() ? 0 : std::sqrt(sum / double(s.samples.size()));
}

// Cosine similarity of two clips over their common length: 1 for the same waveform.
double similarity(const Sound& a, const Sound& b) {
    std::size_t n = std::min(a.samples.size(), b.samples.size());
    double ab = 0, aa = 0, bb = 0;
    for (std::size_t i = 0; i < n; ++i) {
        ab += double(a.samples[i]) * b.samples[i];
        aa += double(a.samples[i]) * a.samples[i];
        bb += double(b.samples[i]) * b.samples[i];
    }
    return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0;
}

} // namespace

TEST(Synth, EveryClipTheGamePlaysHasASound) {
    const auto& names = soundClipNames();
    ASSERT_EQ(names.size(), std::size_t(SoundManager::kEffects) + 6);
    for (int i = 0; i < SoundManager::kEffects; ++i)
        EXPECT_EQ(names[std::size_t(i)], SoundManager::clipName(i));
    EXPECT_EQ(names[52], "SE_000_2");
    EXPECT_EQ(names[53], "SE_000_3");
    // The answers to taps that do nothing come after, by name.
    EXPECT_EQ(names[54], "SE_locked");
    EXPECT_EQ(names[57], "SE_press");
    EXPECT_TRUE(synthesiseClip("SE_052", kRate).samples.empty());
}

TEST(Synth, TheSoundsAreAudibleAndWithinRange) {
    for (const auto& name : soundClipNames()) {
        Sound s = synthesiseClip(name, kRate);
        EXPECT_EQ(s.sampleRate, kRate);
        EXPECT_GT(s.seconds(), 0.02) << name;
        EXPECT_LT(s.seconds(), 10) << name;
        EXPECT_GT(rms(s), 0.02) << name << " is too quiet";
        float peak = 0;
        for (float v : s.samples) peak = std::max(peak, std::fabs(v));
        EXPECT_LE(peak, 1.0f) << name;
    }
}

TEST(Synth, NoTwoSoundsAreAlike) {
    std::vector<Sound> sounds;
    for (const auto& name : soundClipNames()) sounds.push_back(synthesiseClip(name, kRate));
    const auto& names = soundClipNames();
    for (std::size_t i = 0; i < sounds.size(); ++i)
        for (std::size_t j = i + 1; j < sounds.size(); ++j)
            EXPECT_LT(similarity(sounds[i], sounds[j]), 0.9) << names[i] << " sounds like " << names[j];
}

// The answers to a tap that did nothing are quieter than any effect, and short: a locked door tried ten
// times must not weary the player.
TEST(Synth, TheAnswersToIdleTapsAreQuietAndShort) {
    for (const char* name : {"SE_locked", "SE_nothing", "SE_wrong", "SE_press"}) {
        Sound s = synthesiseClip(name, kRate);
        float peak = 0;
        for (float v : s.samples) peak = std::max(peak, std::fabs(v));
        EXPECT_LT(peak, 0.5f) << name;
        EXPECT_LT(s.seconds(), 0.5) << name;
    }
}

TEST(Synth, TheSameClipEveryTime) {
    EXPECT_EQ(synthesiseClip("SE_035", kRate).samples, synthesiseClip("SE_035", kRate).samples);
}

TEST(Mixer, PlaysAClipOnceAndALoopUntilStopped) {
    SoundBank bank(kRate);
    Mixer mixer(bank);
    int effects = mixer.addOutput(false), ambience = mixer.addOutput(true);
    const Sound& click = *bank.find("SE_012");
    std::vector<float> out(click.samples.size());

    mixer.play(effects, "SE_012");
    EXPECT_TRUE(mixer.isPlaying(effects));
    mixer.mix(out.data(), out.size());
    EXPECT_EQ(out, click.samples);
    EXPECT_FALSE(mixer.isPlaying(effects)) << "a one-shot ends with its last sample";

    mixer.play(ambience, "SE_000_3");
    std::vector<float> longer(bank.find("SE_000_3")->samples.size() * 2 + 10);
    mixer.mix(longer.data(), longer.size());
    EXPECT_TRUE(mixer.isPlaying(ambience));
    mixer.stop(ambience);
    EXPECT_FALSE(mixer.isPlaying(ambience));
    mixer.mix(out.data(), out.size());
    for (float v : out) ASSERT_EQ(v, 0.0f);

    mixer.play(effects, "no such clip");
    EXPECT_FALSE(mixer.isPlaying(effects));
}
