#include "platform/synth.hpp"

#include "platform/loudness.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace terminus {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

enum class Wave { Sine, Triangle, Square, Saw };

// Draws a clip into a growing buffer. Every sound is a sum of tones and filtered noise, each with an
// attack and an exponential decay; the last few milliseconds of each tone and noise fade so that nothing
// clicks.
class Builder {
public:
    // Each clip has its own noise, so that two noisy clips never share a waveform.
    Builder(int rate, std::uint32_t seed) : rate_(rate), state_(seed * 2654435761u + 0x5eed1234u) {}

    // A tone gliding from f0 to f1 over its duration.
    void tone(double at, double dur, double f0, double f1, Wave wave, double amp, double attack, double decay,
              double vibratoHz = 0, double vibratoDepth = 0) {
        std::size_t start = index(at), n = index(dur);
        grow(start + n);
        double phase = 0, glide = f0;
        // The glide is exponential: one constant factor a sample.
        const double step = std::exp(std::log(f1 / f0) / (dur * rate_));
        for (std::size_t i = 0; i < n; ++i, glide *= step) {
            double t = double(i) / rate_;
            double f = glide;
            if (vibratoDepth > 0) f *= 1 + vibratoDepth * std::sin(kTwoPi * vibratoHz * t);
            const double dt = f / rate_;
            phase += dt;
            phase -= std::floor(phase);
            samples_[start + i] += float(amp * envelope(t, dur, attack, decay) * shape(wave, phase, dt));
        }
    }

    // Noise between two cut-off frequencies (one-pole filters), swept from the first pair to the second.
    void noise(double at, double dur, double amp, double low0, double high0, double attack, double decay,
               double low1 = -1, double high1 = -1) {
        if (low1 < 0) low1 = low0;
        if (high1 < 0) high1 = high0;
        std::size_t start = index(at), n = index(dur);
        grow(start + n);
        double lowState = 0, highState = 0;
        for (std::size_t i = 0; i < n; ++i) {
            double t = double(i) / rate_, u = t / dur;
            double white = double(next() >> 8) / double(1u << 24) * 2 - 1;
            highState += coefficient(high0 + (high1 - high0) * u) * (white - highState);
            lowState += coefficient(low0 + (low1 - low0) * u) * (highState - lowState);
            samples_[start + i] +=
                float(amp * 2.5 * envelope(t, dur, attack, decay) * (highState - lowState));
        }
    }

    // A struck bell or glass: a few partials that die away, the high ones sooner.
    void ring(double at, double f, double amp, double decay) {
        static constexpr std::array<std::pair<double, double>, 4> kPartials = {
            {{1, 1}, {2.0, 0.45}, {2.76, 0.3}, {5.4, 0.12}}};
        for (auto [ratio, a] : kPartials)
            tone(at, decay * 4, f * ratio, f * ratio, Wave::Sine, amp * a, 0.002, decay / ratio);
    }

    // Struck metal: inharmonic partials and a short scrape of noise.
    void metal(double at, double f, double amp, double decay) {
        static constexpr std::array<std::pair<double, double>, 5> kPartials = {
            {{1, 1}, {1.47, 0.7}, {2.09, 0.5}, {2.56, 0.4}, {3.3, 0.25}}};
        for (auto [ratio, a] : kPartials)
            tone(at, decay * 4, f * ratio, f * ratio, Wave::Sine, amp * a * 0.6, 0.001, decay);
        noise(at, 0.05, amp * 0.6, 1500, 9000, 0.001, 0.012);
    }

    // A short tick, the body of every click, ratchet and split-flap.
    void click(double at, double amp, double low = 1500, double high = 9000) {
        noise(at, 0.02, amp, low, high, 0.0005, 0.004);
    }

    // A dull knock: a falling low tone under a burst of dark noise.
    // The low tone is felt more than heard; the knock of wood and the slap above it are what a phone's
    // small speaker plays.
    void thud(double at, double amp, double f = 110) {
        tone(at, 0.16, f, f * 0.6, Wave::Sine, amp * 0.6, 0.002, 0.04);
        tone(at, 0.1, f * 3.1, f * 2.6, Wave::Triangle, amp * 0.45, 0.001, 0.025);
        noise(at, 0.1, amp * 0.9, 250, 2200, 0.001, 0.02);
    }

    // A clip of at least this length, for sounds that end in silence on purpose.
    void pad(double seconds) { grow(index(seconds)); }

    // Masters the clip to its family's loudness, then holds its highest sample to the family's ceiling so
    // that the peaks a converter rebuilds between samples stay under -1 dBTP.
    Sound master(ClipFamily family) {
        const FamilyLevel level = familyLevel(family);
        const double loudness = momentaryMaxLufs(samples_, rate_);
        double gain = loudness > -150 ? std::pow(10.0, (level.lufs - loudness) / 20) : 1;
        float m = 0;
        for (float s : samples_) m = std::max(m, std::fabs(s));
        if (m > 0) gain = std::min(gain, double(kPeakCeiling / m));
        for (float& s : samples_) s = float(s * gain);
        return {rate_, std::move(samples_)};
    }

    std::vector<float>& samples() { return samples_; }
    int rate() const { return rate_; }

private:
    std::size_t index(double seconds) const { return std::size_t(std::max(0.0, seconds) * rate_); }
    void grow(std::size_t n) {
        if (samples_.size() < n) samples_.resize(n, 0.0f);
    }
    double coefficient(double cutoff) const {
        return 1 - std::exp(-kTwoPi * std::clamp(cutoff, 1.0, rate_ * 0.45) / rate_);
    }
    static double envelope(double t, double dur, double attack, double decay) {
        double e = attack > 0 && t < attack ? t / attack : 1;
        if (decay > 0) e *= std::exp(-std::max(0.0, t - attack) / decay);
        double tail = dur - t;
        if (tail < 0.005) e *= std::max(0.0, tail / 0.005);
        return e;
    }
    // The correction of a band-limited step (polyBLEP): the square and the saw jump once or twice a cycle,
    // and a bare jump aliases and overshoots between samples.
    static double blep(double t, double dt) {
        if (dt <= 0) return 0;
        if (t < dt) {
            t /= dt;
            return t + t - t * t - 1;
        }
        if (t > 1 - dt) {
            t = (t - 1) / dt;
            return t * t + t + t + 1;
        }
        return 0;
    }
    static double shape(Wave w, double phase, double dt) {
        switch (w) {
        case Wave::Sine: return std::sin(kTwoPi * phase);
        case Wave::Triangle: return 4 * std::fabs(phase - 0.5) - 1;
        case Wave::Square: {
            double half = phase + 0.5;
            half -= std::floor(half);
            return 0.7 * ((phase < 0.5 ? 1 : -1) + blep(phase, dt) - blep(half, dt));
        }
        case Wave::Saw: return 2 * phase - 1 - blep(phase, dt);
        }
        return 0;
    }
    // A fixed generator: the same noise every run.
    std::uint32_t next() {
        state_ = state_ * 1664525u + 1013904223u;
        return state_;
    }

    int rate_;
    std::vector<float> samples_;
    std::uint32_t state_;
};

constexpr double kC5 = 523.25, kE5 = 659.25, kG5 = 783.99, kC6 = 1046.5;

// Clips that no game action plays yet: short two-note blips, each on its own pair of pitches.
void blip(Builder& b, int n) {
    static constexpr std::array<int, 10> kSpare = {7, 8, 17, 18, 20, 23, 24, 25, 29, 32};
    int k = int(std::find(kSpare.begin(), kSpare.end(), n) - kSpare.begin());
    double f = 330 * std::pow(2.0, 2.0 * k / 12.0);
    b.tone(0, 0.12, f, f, Wave::Triangle, 0.6, 0.004, 0.05);
    b.tone(0.1, 0.14, f * 1.25, f * 1.25, Wave::Triangle, 0.5, 0.004, 0.06);
}

// A train on the rails: a low rumble that swells and fades, with the clack of the wheels over the joints.
// The wheels gather speed: the clacks come closer together as the train pulls away (one train arrives
// as another leaves, so the ear hears movement either way), and everything fades out at the end.
void train(Builder& b, double seconds, double clackEvery) {
    b.noise(0, seconds, 0.7, 30, 260, seconds * 0.35, 0);
    b.noise(0, seconds, 0.5, 350, 1600, seconds * 0.35, 0);
    b.tone(0, seconds, 55, 48, Wave::Saw, 0.12, seconds * 0.4, 0);
    double gap = clackEvery * 1.6;
    for (double t = 0.25; t < seconds - 0.2; t += gap, gap = std::max(clackEvery * 0.45, gap * 0.9)) {
        const double u = t / seconds;
        const double swell =
            std::sin(std::numbers::pi * std::min(1.0, u * 1.6)) * (u > 0.6 ? (1 - u) / 0.4 : 1);
        b.thud(t, 0.5 * swell, 140);
        b.metal(t + 0.01, 900, 0.08 * swell, 0.02);
        b.thud(t + gap * 0.22, 0.4 * swell, 130);
    }
    // The tail of the rumble fades rather than stopping dead.
    std::vector<float>& s = b.samples();
    const std::size_t n = s.size(), tail = std::min(n, std::size_t(b.rate() * seconds * 0.35));
    for (std::size_t i = 0; i < tail; ++i) s[n - 1 - i] *= float(std::pow(double(i) / double(tail), 1.5));
}

// The empty station, made to loop: the hum of the lights (mains harmonics, whole cycles over the loop), a
// faint air, and now and then something far off: a rail that creaks as it cools, the two notes of an
// announcement that never comes, a far clank. The end is cross-faded into the start, so the loop point
// cannot be heard.
Sound ambience(Builder& b, int rate) {
    constexpr double kLoop = 12, kFade = 1, kAll = kLoop + kFade;
    static constexpr std::array<std::pair<double, double>, 7> kHum = {
        {{100, 0.10}, {200, 0.08}, {300, 0.12}, {400, 0.08}, {500, 0.06}, {700, 0.04}, {900, 0.03}}};
    for (auto [f, a] : kHum) b.tone(0, kAll, f, f, Wave::Sine, a, 0, 0, 1 / kLoop, 0);
    // The lights' buzz swells and sinks three times a loop.
    b.tone(0, kAll, 1200, 1200, Wave::Sine, 0.02, 0, 0, 3 / kLoop, 0.001);
    b.noise(0, kAll, 0.25, 350, 2600, 0, 0);
    // Far off, never near the loop point.
    b.tone(2.6, 1.3, 1480, 1390, Wave::Triangle, 0.05, 0.25, 0.5, 5, 0.004);
    b.ring(6.4, kE5, 0.05, 0.5);
    b.ring(6.95, kC5, 0.05, 0.6);
    b.metal(9.6, 320, 0.06, 0.12);
    std::vector<float>& s = b.samples();
    const std::size_t loop = std::size_t(kLoop * rate), fade = std::size_t(kFade * rate);
    s.resize(loop + fade, 0.0f);
    for (std::size_t i = 0; i < fade; ++i) {
        const double u = double(i) / double(fade);
        s[i] = float(s[i] * std::sqrt(u) + s[loop + i] * std::sqrt(1 - u));
    }
    s.resize(loop);
    return b.master(ClipFamily::Ambience);
}

// The answers to a tap that did nothing are in the family of the taps, so that a player who taps about a
// lot hears them as the ticks they are.
void answer(Builder& b, std::string_view what) {
    if (what == "locked") {
        // a locked handle tried: it gives a little and knocks against its catch, three times
        for (int i = 0; i < 3; ++i) {
            const double at = i * 0.07;
            b.click(at, 0.8 - 0.15 * i, 700, 5000);
            b.metal(at + 0.01, 760 - 40 * i, 0.35, 0.025);
        }
        b.thud(0.2, 0.35, 140);
    } else if (what == "nothing") {
        // an item that finds nothing to do: a soft, dull tap with nothing behind it
        b.tone(0, 0.14, 420, 330, Wave::Sine, 0.7, 0.004, 0.045);
        b.noise(0, 0.05, 0.25, 300, 2000, 0.002, 0.015);
    } else if (what == "wrong") {
        // a wrong sequence: a short low buzz, stepping down
        b.tone(0, 0.16, 350, 350, Wave::Square, 0.5, 0.004, 0);
        b.tone(0.18, 0.22, 240, 240, Wave::Square, 0.5, 0.004, 0.15);
    } else if (what == "press") {
        // a push button goes in: a dull click, lower than a wheel's notch
        b.click(0, 0.7, 900, 6000);
        b.tone(0, 0.06, 620, 560, Wave::Triangle, 0.5, 0.001, 0.015);
    } else if (what == "look") {
        // a plain thing looked at: a fingertip's light knock on wood, two soft taps close together, pitched
        // where a phone's speaker still gives them body
        for (int i = 0; i < 2; ++i) {
            const double at = i * 0.09;
            b.click(at, 0.4 - 0.1 * i, 1200, 5000);
            b.tone(at, 0.08, 760 - 40 * i, 640 - 40 * i, Wave::Triangle, 0.6 - 0.2 * i, 0.002, 0.03);
        }
    }
}

void effect(Builder& b, int n) {
    switch (n) {
    case 0: // moving on to another view: a short whoosh of air over a soft footfall
        b.noise(0, 0.22, 0.8, 350, 1400, 0.06, 0.07, 900, 3200);
        b.tone(0.02, 0.09, 420, 300, Wave::Triangle, 0.12, 0.004, 0.03);
        b.noise(0.02, 0.06, 0.35, 300, 1800, 0.002, 0.02);
        break;
    case 1: // a lid or box swings open: a creak, then it lands
        b.tone(0, 0.45, 260, 170, Wave::Saw, 0.3, 0.03, 0.5, 9, 0.03);
        b.thud(0.45, 0.8, 90);
        break;
    case 2: // a wheel or button moves one notch: a tick with the body of the wheel under it
        b.click(0, 0.7, 2000, 8000);
        b.tone(0, 0.12, 1250, 1150, Wave::Triangle, 0.45, 0.001, 0.03);
        b.tone(0, 0.1, 2600, 2500, Wave::Sine, 0.15, 0.001, 0.02);
        break;
    case 3: // a mystery solved: a rising chime
        b.ring(0, kC5, 0.5, 0.35);
        b.ring(0.12, kE5, 0.5, 0.35);
        b.ring(0.24, kG5, 0.5, 0.35);
        b.ring(0.36, kC6, 0.6, 0.5);
        break;
    case 4: // two wagons couple: a heavy clank
        b.metal(0, 180, 0.9, 0.18);
        b.thud(0, 0.8, 90);
        b.metal(0.01, 430, 0.4, 0.12);
        break;
    case 5: // picking up an item: a bright rising pair
        b.tone(0, 0.1, 660, 660, Wave::Sine, 0.7, 0.003, 0.06);
        b.tone(0.08, 0.2, 990, 990, Wave::Sine, 0.7, 0.003, 0.08);
        break;
    case 6: // closing a close-up: a soft falling swish
        b.noise(0, 0.25, 0.8, 600, 5000, 0.03, 0.08, 200, 1200);
        break;
    case 9: // a photograph: the shutter's two clicks and the whirr between them
        b.click(0, 0.7, 1000, 7000);
        b.noise(0.01, 0.1, 0.6, 500, 3000, 0.004, 0.04);
        b.tone(0.0, 0.08, 900, 800, Wave::Triangle, 0.25, 0.001, 0.02);
        b.click(0.09, 0.6, 1200, 8000);
        b.tone(0.09, 0.08, 1100, 1000, Wave::Triangle, 0.2, 0.001, 0.02);
        break;
    case 10: // coins or a bell at a counter: a bright ding
        b.ring(0, 1568, 0.7, 0.3);
        b.ring(0.05, 2349, 0.3, 0.2);
        break;
    case 11: // a signal turns green: three beeps
        for (int i = 0; i < 3; ++i)
            b.tone(i * 0.16, 0.1, 880 + 220 * i, 880 + 220 * i, Wave::Square, 0.4, 0.003, 0);
        break;
    case 12: // selecting an item: a short, bright tick
        b.tone(0, 0.09, 1200, 1200, Wave::Square, 0.35, 0.001, 0.025);
        b.tone(0, 0.09, 1800, 1800, Wave::Sine, 0.2, 0.001, 0.02);
        break;
    case 13: // a machine hums to life
        b.tone(0, 0.4, 110, 220, Wave::Square, 0.3, 0.02, 0.3, 30, 0.02);
        b.tone(0, 0.4, 330, 660, Wave::Square, 0.25, 0.04, 0.3, 30, 0.02);
        b.noise(0.05, 0.35, 0.3, 600, 3000, 0.05, 0.2);
        break;
    case 14: // something glints: quick high pips
        for (int i = 0; i < 5; ++i)
            b.tone(i * 0.05, 0.08, 2000 + 350 * i, 2000 + 350 * i, Wave::Sine, 0.4, 0.002, 0.03);
        break;
    case 15: // the blind rolls: a ratchet
        for (int i = 0; i < 12; ++i) b.click(i * 0.035, 0.7, 800, 5000);
        break;
    case 16: // something slid into its place, a banknote or a fuse: a short slide and a firm snap
        b.noise(0, 0.18, 0.55, 900, 6000, 0.04, 0.06, 1500, 8000);
        b.click(0.19, 0.8, 1200, 7000);
        b.tone(0.19, 0.09, 1500, 1400, Wave::Triangle, 0.35, 0.001, 0.025);
        b.thud(0.19, 0.3, 220);
        break;
    case 19: // a lever thrown: a scrape and a clunk
        b.noise(0, 0.2, 0.4, 300, 3000, 0.02, 0.1, 600, 4000);
        b.metal(0.18, 140, 0.8, 0.12);
        b.thud(0.18, 0.8, 80);
        break;
    case 21: // a screw or a handle turns: three ratchet steps
        for (int i = 0; i < 3; ++i) {
            b.click(i * 0.12, 0.6, 900, 6000);
            b.tone(i * 0.12, 0.1, 700, 600, Wave::Triangle, 0.45, 0.001, 0.035);
            b.noise(i * 0.12, 0.1, 0.35, 400, 2500, 0.002, 0.04);
        }
        break;
    case 22: // something slid into a slot: a slide and a click
        b.noise(0, 0.22, 0.7, 500, 4000, 0.05, 0.1, 800, 6000);
        b.click(0.22, 0.6, 1500, 8000);
        b.tone(0.22, 0.08, 1300, 1200, Wave::Triangle, 0.3, 0.001, 0.025);
        break;
    case 26: // a key in a lock: two metal clicks
        b.metal(0, 1400, 0.45, 0.06);
        b.metal(0.14, 1100, 0.55, 0.08);
        break;
    case 27: // a vending machine's two beeps
        b.tone(0, 0.09, 1320, 1320, Wave::Square, 0.4, 0.002, 0);
        b.tone(0.14, 0.09, 1320, 1320, Wave::Square, 0.4, 0.002, 0);
        break;
    case 28: // an item used: a pleasant pop and a note
        b.tone(0, 0.12, 784, 784, Wave::Triangle, 0.7, 0.003, 0.06);
        b.tone(0.09, 0.25, 1046, 1046, Wave::Triangle, 0.6, 0.003, 0.1);
        break;
    case 30: // a door slides open and thuds home
        b.noise(0, 0.6, 0.7, 100, 1500, 0.15, 0, 80, 900);
        b.thud(0.6, 0.9, 95);
        break;
    case 31: // cutting, with the scissors or the saw: three rasping strokes and a last snip
        for (int i = 0; i < 3; ++i) {
            b.noise(i * 0.2, 0.17, 0.7, 1200, 6500, 0.05, 0.07, 2000, 8000);
            b.tone(i * 0.2, 0.17, 190, 240, Wave::Saw, 0.08, 0.05, 0.07);
        }
        b.click(0.62, 0.6, 2500, 9000);
        b.metal(0.62, 2100, 0.2, 0.03);
        break;
    case 33: // a tap on a button or a menu: a soft click with a little body
        b.tone(0, 0.1, 1000, 800, Wave::Sine, 0.6, 0.001, 0.03);
        b.tone(0, 0.08, 2000, 1700, Wave::Triangle, 0.15, 0.001, 0.02);
        b.click(0, 0.2, 2000, 7000);
        break;
    case 34: // a departure board changes: split flaps falling
        for (int i = 0; i < 18; ++i) {
            b.click(i * 0.033 + (i % 3) * 0.006, 0.45 + 0.2 * (i % 2), 1200, 6000);
            b.tone(i * 0.033, 0.03, 900 + 60 * (i % 4), 850, Wave::Triangle, 0.15, 0.001, 0.01);
        }
        break;
    case 35: // a train arrives or leaves over five seconds
        train(b, 5, 0.42);
        break;
    case 36: // a shutter rolls up, rising
        for (int i = 0; i < 16; ++i) b.click(i * 0.04, 0.7, 600 + 80 * i, 4000 + 300 * i);
        b.thud(0.66, 0.6, 120);
        break;
    case 37: // a train moves off or comes in along the platform: the rumble swells and its pitch falls as
             // it passes, with the clack of a joint or two
        b.noise(0, 1.4, 0.7, 250, 1800, 0.5, 0, 150, 900);
        b.tone(0, 1.4, 180, 120, Wave::Saw, 0.08, 0.5, 0);
        b.thud(0.45, 0.45, 140);
        b.thud(0.62, 0.4, 130);
        b.thud(0.95, 0.35, 140);
        for (std::size_t i = 0, n = b.samples().size(); i < n; ++i)
            b.samples()[i] *= float(std::sin(std::numbers::pi * double(i) / double(n)));
        break;
    case 38: // a train's horn
        b.tone(0, 1.1, 311, 311, Wave::Saw, 0.35, 0.04, 0);
        b.tone(0, 1.1, 370, 370, Wave::Saw, 0.3, 0.04, 0);
        break;
    case 39: // a padlock springs open
        b.metal(0, 900, 0.6, 0.05);
        b.tone(0.08, 0.3, 400, 250, Wave::Saw, 0.2, 0.02, 0.15);
        break;
    case 40: // a lock gives way: a clunk and a short chime
        b.thud(0, 0.8, 100);
        b.ring(0.15, kG5, 0.4, 0.3);
        b.ring(0.27, kC6, 0.4, 0.4);
        break;
    case 41: // a door opens at the end of a ride: a hiss and a slide
        b.noise(0, 0.5, 0.7, 2000, 10000, 0.01, 0.2);
        b.noise(0.3, 0.7, 0.6, 150, 1500, 0.1, 0.3);
        b.thud(1.0, 0.6, 100);
        break;
    case 42: // a tap on metal
        b.metal(0, 620, 0.7, 0.14);
        break;
    case 43: // a monitor turns a page: an electronic sweep
        b.tone(0, 0.15, 600, 1800, Wave::Square, 0.35, 0.003, 0);
        break;
    case 44: // an alarm: two tones in turn
        for (int i = 0; i < 8; ++i)
            b.tone(i * 0.25, 0.23, i % 2 ? 660 : 880, i % 2 ? 660 : 880, Wave::Square, 0.4, 0.005, 0);
        break;
    case 45: // something heavy gives: a deep boom, and the crash of it that a small speaker can play
        b.tone(0, 1.5, 70, 45, Wave::Sine, 0.5, 0.005, 0.5);
        b.tone(0, 0.8, 210, 150, Wave::Triangle, 0.35, 0.005, 0.25);
        b.noise(0, 0.9, 0.9, 300, 2500, 0.003, 0.22);
        b.metal(0.02, 260, 0.25, 0.2);
        break;
    case 46: // not here: a low double buzz
        b.tone(0, 0.14, 220, 220, Wave::Saw, 0.5, 0.005, 0);
        b.tone(0.2, 0.14, 196, 196, Wave::Saw, 0.5, 0.005, 0);
        break;
    case 47: // a light switched on: the click of the switch, a flicker, and the tube's steady buzz
        b.click(0, 0.35, 1500, 6000);
        b.tone(0, 0.06, 1100, 1000, Wave::Triangle, 0.3, 0.001, 0.02);
        b.tone(0.1, 0.05, 200, 200, Wave::Saw, 0.2, 0.002, 0);
        b.tone(0.19, 0.05, 200, 200, Wave::Saw, 0.2, 0.002, 0);
        b.tone(0.28, 0.6, 200, 200, Wave::Saw, 0.2, 0.01, 0.5);
        b.tone(0.28, 0.6, 400, 400, Wave::Sine, 0.1, 0.01, 0.5);
        b.tone(0.28, 0.6, 600, 600, Wave::Sine, 0.08, 0.01, 0.5);
        b.tone(0.28, 0.5, 4000, 4000, Wave::Sine, 0.03, 0.05, 0.3);
        break;
    case 48: // a toy train: a little whistle and puffs
        b.tone(0, 0.5, 1800, 1800, Wave::Sine, 0.4, 0.03, 0, 6, 0.02);
        for (int i = 0; i < 4; ++i) b.noise(0.5 + i * 0.15, 0.1, 0.5, 400, 4000, 0.005, 0.04);
        break;
    case 49: // a cash drawer: a ding and a slide
        b.ring(0, 2093, 0.5, 0.25);
        b.noise(0.1, 0.35, 0.6, 200, 2500, 0.03, 0.15);
        b.thud(0.45, 0.6, 110);
        break;
    case 50: // a card reader accepts a card
        b.tone(0, 0.12, 2000, 2000, Wave::Sine, 0.6, 0.002, 0);
        b.tone(0.16, 0.12, 2000, 2000, Wave::Sine, 0.6, 0.002, 0);
        break;
    case 51: // the way out: a fanfare
        b.ring(0, kC5, 0.5, 0.3);
        b.ring(0.18, kE5, 0.5, 0.3);
        b.ring(0.36, kG5, 0.5, 0.3);
        b.tone(0.54, 1.4, kC6, kC6, Wave::Triangle, 0.4, 0.02, 0.6, 5, 0.004);
        b.tone(0.54, 1.4, kG5, kG5, Wave::Triangle, 0.3, 0.02, 0.6);
        b.tone(0.54, 1.4, kE5, kE5, Wave::Triangle, 0.25, 0.02, 0.6);
        break;
    default: blip(b, n); break;
    }
}

// Untouched up to the knee, then bent smoothly towards full scale: the slope is 1 at the knee, so the
// limiter adds no edge of its own, and no sum of outputs ever reaches 1.
float softLimit(float x) {
    constexpr float kKnee = 0.8f, kRoom = 1 - kKnee;
    const float a = std::fabs(x);
    if (a <= kKnee) return x;
    return std::copysign(kKnee + kRoom * std::tanh((a - kKnee) / kRoom), x);
}

constexpr std::array<FamilyLevel, 4> kFamilies = {{
    {"tap", -26},      // the chrome's and the puzzles' taps, notches, clicks and swishes
    {"scene", -21},    // items used and picked up, doors, locks, trains, machines
    {"signal", -18},   // the alarm, the horn and the fanfare of the way out
    {"ambience", -41}, // the station's hum between actions
}};

} // namespace

FamilyLevel familyLevel(ClipFamily family) {
    return kFamilies[std::size_t(family)];
}

ClipFamily clipFamily(std::string_view name) {
    if (name == "SE_000_3") return ClipFamily::Ambience;
    if (name == "SE_000_2" || !name.starts_with("SE_")) return ClipFamily::Scene;
    // The answers to a tap that did nothing: "SE_locked", "SE_nothing", "SE_wrong", "SE_press", "SE_look".
    if (name.size() != 6 || !std::isdigit(static_cast<unsigned char>(name[3]))) return ClipFamily::Tap;
    const int n = (name[3] - '0') * 100 + (name[4] - '0') * 10 + (name[5] - '0');
    // The step between views, the wheel notch, closing a close-up, the shutter, selecting an item, the
    // blind's ratchet, a menu tap, the monitor's page, and the clips no action plays yet.
    static constexpr std::array<int, 18> kTaps = {0,  2,  6,  7,  8,  9,  12, 15, 17,
                                                  18, 20, 23, 24, 25, 29, 32, 33, 43};
    static constexpr std::array<int, 3> kSignals = {38, 44, 51};
    if (std::ranges::find(kTaps, n) != kTaps.end()) return ClipFamily::Tap;
    if (std::ranges::find(kSignals, n) != kSignals.end()) return ClipFamily::Signal;
    return ClipFamily::Scene;
}

const std::vector<std::string>& soundClipNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (int i = 0; i < 52; ++i) {
            std::string digits = std::to_string(i);
            v.push_back("SE_" + std::string(3 - digits.size(), '0') + digits);
        }
        v.push_back("SE_000_2");
        v.push_back("SE_000_3");
        for (const char* extra : {"SE_locked", "SE_nothing", "SE_wrong", "SE_press", "SE_look"})
            v.push_back(extra);
        return v;
    }();
    return names;
}

Sound synthesiseClip(std::string_view name, int sampleRate) {
    if (sampleRate <= 0) return {};
    const auto& names = soundClipNames();
    auto it = std::find(names.begin(), names.end(), name);
    if (it == names.end()) return {};
    Builder b(sampleRate, std::uint32_t(it - names.begin()));
    if (name == "SE_000_2") {
        // The long train: a whole train passing, for the second player.
        train(b, 8, 0.38);
        return b.master(ClipFamily::Scene);
    }
    if (name == "SE_000_3") return ambience(b, sampleRate);
    if (!std::isdigit(static_cast<unsigned char>(name[3]))) { // "SE_locked" and its kind
        answer(b, name.substr(3));
        return b.master(ClipFamily::Tap);
    }
    effect(b, int(it - names.begin()));
    return b.master(clipFamily(name));
}

SoundBank::SoundBank(int sampleRate) : sampleRate_(sampleRate) {
    for (const auto& name : soundClipNames()) sounds_[name] = synthesiseClip(name, sampleRate);
}

const Sound* SoundBank::find(std::string_view name) const {
    auto it = sounds_.find(name);
    return it == sounds_.end() ? nullptr : &it->second;
}

int Mixer::addOutput(bool loops) {
    outputs_.push_back({loops, nullptr, 0, 1});
    return int(outputs_.size()) - 1;
}

void Mixer::play(int output, std::string_view clip) {
    Output& o = outputs_.at(std::size_t(output));
    o.sound = bank_.find(clip);
    if (o.sound && o.sound->samples.empty()) o.sound = nullptr;
    o.position = 0;
}

void Mixer::stop(int output) {
    outputs_.at(std::size_t(output)).sound = nullptr;
}

void Mixer::setGain(int output, float gain) {
    outputs_.at(std::size_t(output)).gain = std::clamp(gain, 0.0f, 1.0f);
}

bool Mixer::isPlaying(int output) const {
    return outputs_.at(std::size_t(output)).sound != nullptr;
}

void Mixer::mix(float* out, std::size_t frames) {
    std::fill(out, out + frames, 0.0f);
    for (Output& o : outputs_) {
        for (std::size_t i = 0; i < frames && o.sound; ++i) {
            out[i] += o.gain * o.sound->samples[o.position++];
            if (o.position < o.sound->samples.size()) continue;
            o.position = 0;
            if (!o.loops) o.sound = nullptr;
        }
    }
    for (std::size_t i = 0; i < frames; ++i) out[i] = softLimit(out[i]);
}

} // namespace terminus
