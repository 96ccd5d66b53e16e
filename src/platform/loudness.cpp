/*
 * Computes the loudness and peak levels of a mono clip in decibels, with -200 standing for silence
 * or unusable input. Both loudness measures widen the floats to a double copy, which the filters
 * then overwrite in place, and hand it to one routine that weights it and searches for the loudest
 * window. The peak measures read the caller's samples unfiltered.
 */
#include "platform/loudness.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace terminus {

namespace {

// A biquad in direct form I, run over a whole clip.
struct Biquad {
    double b0, b1, b2, a1, a2;
    // Filters in place. The delay state is local and starts at zero, so one Biquad can be run over
    // several clips; the input must be saved in x1 before v is overwritten.
    void run(std::vector<double>& x) const {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (double& v : x) {
            double y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
            x2 = x1;
            x1 = v;
            y2 = y1;
            y1 = y;
            v = y;
        }
    }
};

// The two stages of the K-weighting at any sample rate (the high shelf of the head, then the high-pass),
// from their analogue prototypes.
Biquad kShelf(int rate) {
    const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    // The tangent prewarps the corner frequency, so the bilinear transform puts it at f0 for this
    // rate. Each coefficient is divided by a0, which is why run() has no a0 term.
    const double k = std::tan(std::numbers::pi * f0 / rate), vh = std::pow(10.0, gainDb / 20);
    const double vb = std::pow(vh, 0.4996667741545416), a0 = 1 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

Biquad highPass(int rate, double f0, double q) {
    const double k = std::tan(std::numbers::pi * f0 / rate), a0 = 1 + k / q + k * k;
    return {1 / a0, -2 / a0, 1 / a0, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

double loudestWindow(std::vector<double> x, int rate) {
    kShelf(rate).run(x);
    highPass(rate, 38.13547087602444, 0.5003270373238773).run(x);
    // At 48000 Hz the window is 19200 samples and the hop 480, or 10 ms. The minimum of 1 keeps
    // the search loop advancing at very low rates.
    const std::size_t window = std::size_t(rate * 0.4), hop = std::max<std::size_t>(1, window / 40);
    x.resize(std::max(x.size(), window), 0.0);
    // Running sums of squares: power[i] covers the first i samples, so a window's energy is one
    // subtraction.
    std::vector<double> power(x.size() + 1, 0.0);
    for (std::size_t i = 0; i < x.size(); ++i) power[i + 1] = power[i] + x[i] * x[i];
    double best = 0;
    for (std::size_t start = 0; start + window <= x.size(); start += hop)
        best = std::max(best, power[start + window] - power[start]);
    // The hops may step past the last full window, so the one ending at the clip's end is measured
    // separately.
    best = std::max(best, power[x.size()] - power[x.size() - window]);
    const double meanSquare = best / double(window);
    return meanSquare > 1e-20 ? -0.691 + 10 * std::log10(meanSquare) : -200;
}

std::vector<double> widen(const std::vector<float>& samples) {
    return {samples.begin(), samples.end()};
}

} // namespace

double momentaryMaxLufs(const std::vector<float>& samples, int sampleRate) {
    if (samples.empty() || sampleRate <= 0) return -200;
    return loudestWindow(widen(samples), sampleRate);
}

double phoneSpeakerLufs(const std::vector<float>& samples, int sampleRate) {
    if (samples.empty() || sampleRate <= 0) return -200;
    std::vector<double> x = widen(samples);
    highPass(sampleRate, 300, std::numbers::sqrt2 / 2).run(x);
    return loudestWindow(std::move(x), sampleRate);
}

double samplePeakDb(const std::vector<float>& samples) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak > 0 ? 20 * std::log10(double(peak)) : -200;
}

double truePeakDb(const std::vector<float>& samples) {
    // Four times oversampled through a windowed sinc of 16 taps a phase: the peaks that a converter
    // rebuilds between the samples.
    constexpr int kTaps = 16, kFactor = 4;
    std::array<std::array<double, kTaps>, kFactor> phases{};
    // Phase 0 falls on the samples themselves and stays unused. Starting at 1 also keeps t off
    // whole numbers, so the sinc never divides by zero.
    for (int p = 1; p < kFactor; ++p)
        for (int k = 0; k < kTaps; ++k) {
            double t = double(k - kTaps / 2 + 1) - double(p) / kFactor;
            double sinc = std::sin(std::numbers::pi * t) / (std::numbers::pi * t);
            double w = 0.5 + 0.5 * std::cos(std::numbers::pi * t / (kTaps / 2));
            phases[std::size_t(p)][std::size_t(k)] = sinc * w;
        }
    double peak = 0;
    const long n = long(samples.size());
    for (long i = 0; i < n; ++i) {
        peak = std::max(peak, double(std::fabs(samples[std::size_t(i)])));
        for (int p = 1; p < kFactor; ++p) {
            double y = 0;
            for (int k = 0; k < kTaps; ++k) {
                long j = i + k - kTaps / 2 + 1;
                // Neighbours beyond either end of the clip count as silence.
                if (j >= 0 && j < n) y += samples[std::size_t(j)] * phases[std::size_t(p)][std::size_t(k)];
            }
            peak = std::max(peak, std::fabs(y));
        }
    }
    return peak > 0 ? 20 * std::log10(peak) : -200;
}

} // namespace terminus
