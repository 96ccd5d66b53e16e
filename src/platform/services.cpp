#include "platform/services.hpp"

#include <algorithm>

namespace terminus {

std::vector<std::string> AudioRecorder::take() {
    std::vector<std::string> out;
    out.swap(played);
    return out;
}

void RecordingAudioOutput::playOnce(const std::string& clip) {
    current_ = clip;
    recorder_.played.push_back(prefix_ + clip);
}

// xoshiro256** seeded through splitmix64: small, fast and the same everywhere.
void Random::reseed(std::uint64_t seed) {
    for (auto& s : state_) {
        seed += 0x9e3779b97f4a7c15ULL;
        std::uint64_t z = seed;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        s = z ^ (z >> 31);
    }
}

std::uint64_t Random::next() {
    auto rotl = [](std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); };
    std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
    std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return result;
}

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uint64_t span = std::uint64_t(std::int64_t(maxExclusive) - minInclusive);
    // Rejection keeps every value equally likely.
    std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t r;
    do r = next();
    while (r >= limit);
    return int(std::int64_t(minInclusive) + std::int64_t(r % span));
}

void VideoPlayer::setTime(double t) {
    time_ = std::clamp(t, 0.0, std::max(length_, 0.0));
}

void VideoPlayer::advance(double dt) {
    if (!playing_) return;
    time_ += dt;
    if (time_ >= length_) {
        time_ = std::max(length_, 0.0);
        playing_ = false;
    }
}

Texture::Texture(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(size_t(width_) * size_t(height_), 0xffffffffu) {}

void Texture::setPixel(int x, int y, std::uint32_t rgba) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[size_t(y) * size_t(width_) + size_t(x)] = rgba;
}

std::uint32_t Texture::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return pixels_[size_t(y) * size_t(width_) + size_t(x)];
}

void Texture::fill(std::uint32_t rgba) {
    std::fill(pixels_.begin(), pixels_.end(), rgba);
}

namespace {
const char* bannerName(AdSdk::BannerPosition p) {
    return p == AdSdk::BannerPosition::Top ? "top" : "bottom";
}
} // namespace

void AdSdk::initialize(std::function<void()> onComplete) {
    calls.push_back("initialize");
    // Initialisation itself always completes; the mode decides the loads that follow.
    pending_.push_back({false, [cb = std::move(onComplete)](Mode) { cb(); }});
}

void AdSdk::bannerCreate(BannerPosition where) {
    calls.push_back(std::string("banner.") + bannerName(where) + ".create");
}
void AdSdk::bannerLoad(BannerPosition where) {
    calls.push_back(std::string("banner.") + bannerName(where) + ".load");
}
void AdSdk::bannerDestroy(BannerPosition where) {
    calls.push_back(std::string("banner.") + bannerName(where) + ".destroy");
}

namespace {
std::function<void(AdSdk::Mode)> loadAnswer(AdSdk::LoadCallback done) {
    return [done = std::move(done)](AdSdk::Mode mode) {
        if (mode == AdSdk::Mode::Ok) done(true, "");
        if (mode == AdSdk::Mode::Fail) done(false, "No fill.");
    };
}
} // namespace

void AdSdk::interstitialLoad(LoadCallback done) {
    calls.push_back("interstitial.load");
    pending_.push_back({true, loadAnswer(std::move(done))});
}
void AdSdk::interstitialShow() {
    calls.push_back("interstitial.show");
}
void AdSdk::interstitialDestroy() {
    calls.push_back("interstitial.destroy");
}

void AdSdk::rewardedLoad(LoadCallback done) {
    calls.push_back("rewarded.load");
    pending_.push_back({true, loadAnswer(std::move(done))});
}
void AdSdk::rewardedShow(std::function<void()> onReward) {
    calls.push_back("rewarded.show");
    pending_.push_back({false, [cb = std::move(onReward)](Mode) { cb(); }});
}
void AdSdk::rewardedDestroy() {
    calls.push_back("rewarded.destroy");
}

void AdSdk::update() {
    // Answers queued while answering wait for the next frame.
    std::vector<Pending> due;
    due.swap(pending_);
    for (auto& p : due) {
        if (p.load && mode_ == Mode::Never) continue; // a load that never answers is simply dropped
        p.answer(mode_);
    }
}

std::vector<std::string> AdSdk::takeCalls() {
    std::vector<std::string> out;
    out.swap(calls);
    return out;
}

} // namespace terminus
