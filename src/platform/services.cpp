/*
 * Simulates platform services in memory: recorded audio, repeatable random numbers, a video clock,
 * a pixel buffer and an advert SDK. Advert requests are written to a call list at once, while
 * their answers are queued and delivered by a later update() under the mode set at that time.
 * Adverts are referred to by id and looked up afresh on each use, because they may be destroyed
 * while an answer is still queued.
 */
#include "platform/services.hpp"

#include <algorithm>
#include <cstdio>

namespace terminus {

std::vector<std::string> AudioRecorder::take() {
    std::vector<std::string> out;
    // Swapping with an empty list also clears the record, so each take() returns what was played
    // since the previous one.
    out.swap(played);
    return out;
}

std::string recordedClip(const std::string& prefix, const std::string& clip, float gain) {
    if (gain >= 1) return prefix + clip;
    char digits[16];
    std::snprintf(digits, sizeof digits, "@%.2g", double(gain));
    return prefix + clip + digits;
}

void RecordingAudioOutput::playOnce(const std::string& clip) {
    current_ = clip;
    recorder_.played.push_back(recordedClip(prefix_, clip, gain_));
}

// xoshiro256** seeded through splitmix64: small, fast and the same everywhere.
void Random::reseed(std::uint64_t seed) {
    // The mixing step maps different inputs to different outputs, so the four words cannot all be
    // zero, even for seed 0. An all-zero state would make the generator return zero for ever.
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
    // The result and t both come from the old state_[1], so they must be taken before the
    // exclusive-ors change it.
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
    // An empty or reversed range returns the minimum without drawing, so the generator's state
    // does not move.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened to 64 bits because the distance between two ints can exceed what an int holds.
    std::uint64_t span = std::uint64_t(std::int64_t(maxExclusive) - minInclusive);
    // Rejection keeps every value equally likely.
    std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t r;
    do r = next();
    while (r >= limit);
    // The limit is a multiple of span, so the remainder is even. For range(3, 8) the span is 5,
    // and a draw of 12 gives 3 + 2 = 5.
    return int(std::int64_t(minInclusive) + std::int64_t(r % span));
}

void VideoPlayer::setTime(double t) {
    // The inner max keeps the upper bound from falling below 0, since std::clamp requires ordered
    // bounds.
    time_ = std::clamp(t, 0.0, std::max(length_, 0.0));
}

void VideoPlayer::advance(double dt) {
    if (!playing_) return;
    time_ += dt;
    if (time_ >= length_) {
        // Playback rests exactly on the end instead of overshooting by part of a frame.
        time_ = std::max(length_, 0.0);
        playing_ = false;
    }
}

// Negative sizes become 0. The pixel count is computed from the clamped members, so width_ and
// height_ must be declared before pixels_.
Texture::Texture(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(size_t(width_) * size_t(height_), 0xffffffffu) {}

void Texture::setPixel(int x, int y, std::uint32_t rgba) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[size_t(y) * size_t(width_) + size_t(x)] = rgba;
    // The changed rows form a half-open range: writing rows 3 and 7 to an unchanged texture gives
    // 3 to 8. Writes outside the texture return earlier and leave the range alone.
    changedFirst_ = std::min(changedFirst_, y);
    changedLast_ = std::max(changedLast_, y + 1);
}

std::uint32_t Texture::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return pixels_[size_t(y) * size_t(width_) + size_t(x)];
}

void Texture::fill(std::uint32_t rgba) {
    std::fill(pixels_.begin(), pixels_.end(), rgba);
    changedFirst_ = 0;
    changedLast_ = height_;
}

namespace {
const char* bannerName(AdSdk::BannerPosition p) {
    return p == AdSdk::BannerPosition::Top ? "top" : "bottom";
}

const char* kNoFill = "No fill.";
} // namespace

void AdSdk::initialize(std::function<void()> onComplete) {
    calls.push_back("initialize");
    // Initialisation itself always completes; the mode decides the loads that follow.
    pending_.push_back({false, [cb = std::move(onComplete)](Mode) { cb(); }});
}

AdSdk::Advert* AdSdk::findMutable(std::uint32_t id) {
    for (auto& a : adverts_)
        if (a.id == id) return &a;
    return nullptr;
}

const AdSdk::Advert* AdSdk::find(std::uint32_t id) const {
    for (const auto& a : adverts_)
        if (a.id == id) return &a;
    return nullptr;
}

std::uint32_t AdSdk::addAdvert(Format format, const std::string& adUnitId) {
    Advert a;
    a.id = nextId_++;
    a.format = format;
    a.adUnitId = adUnitId;
    // A banner exists before its load is answered, so it starts unloaded. The other formats are
    // added here once their load has succeeded.
    a.loaded = format != Format::Banner;
    adverts_.push_back(a);
    return a.id;
}

void AdSdk::destroy(std::uint32_t id) {
    // Destroying the advert on screen drops its close report, so a rewarded advert destroyed this
    // way pays nothing.
    if (onScreen_ == id) {
        onScreen_ = 0;
        onClose_ = nullptr;
    }
    std::erase_if(adverts_, [id](const Advert& a) { return a.id == id; });
}

bool AdSdk::showable(std::uint32_t id, Format format) const {
    const Advert* a = find(id);
    // Showing sets the shown flag and closing does not clear it, so an advert can be shown once.
    return a && a->format == format && !a->shown;
}

void AdSdk::show(std::uint32_t id, std::function<void()> onClose) {
    // The id must exist, as the lookup is not tested; both callers check showable() first.
    findMutable(id)->shown = true;
    // One full-screen advert at a time: a second one replaces the first without its report.
    onScreen_ = id;
    onClose_ = std::move(onClose);
    if (closesByItself_)
        pending_.push_back({false, [this, id](Mode) {
                                // By the time this runs, the advert may have been closed,
                                // destroyed or replaced, so it closes the screen only if its own
                                // advert is still there.
                                if (onScreen_ == id) closeFullScreen();
                            }});
}

void AdSdk::closeFullScreen() {
    if (!onScreen_) return;
    // The state is cleared before the report runs, so the report can show another advert without
    // having it wiped afterwards.
    auto report = std::move(onClose_);
    onClose_ = nullptr;
    onScreen_ = 0;
    if (report) report();
}

// The classic 320 x 50 shape stretched to the width, and never more than 15 % of the screen's height in
// the current orientation, as an adaptive banner keeps to.
AdSdk::AdSize AdSdk::anchoredAdaptiveBannerSize(int width) const {
    int w = width == kFullWidth ? screen_.width : std::max(width, 0);
    // On a 1080 x 1920 screen the full width gives 168, under the cap of 288; on 1920 x 1080 it
    // gives 300, cut to 162. The inner max keeps the bounds ordered when 15 % of the height is
    // below 50.
    int h = std::clamp(w * 50 / 320, 50, std::max(50, screen_.height * 15 / 100));
    return {w, h};
}

AdSdk::BannerView AdSdk::bannerCreate(const std::string& adUnitId, AdSize size, BannerPosition where) {
    calls.push_back(std::string("banner.") + bannerName(where) + ".create");
    std::uint32_t id = addAdvert(Format::Banner, adUnitId);
    Advert* a = findMutable(id);
    a->position = where;
    a->size = size;
    return {id, where};
}

void AdSdk::bannerLoad(BannerView view, const AdRequest&) {
    calls.push_back(std::string("banner.") + bannerName(view.position) + ".load");
    pending_.push_back({true, [this, id = view.id](Mode mode) {
                            // A failed banner raises nothing: the game does not listen to banner events.
                            if (Advert* a = findMutable(id); a && mode == Mode::Ok) a->loaded = true;
                        }});
}

void AdSdk::bannerDestroy(BannerView view) {
    calls.push_back(std::string("banner.") + bannerName(view.position) + ".destroy");
    destroy(view.id);
}

void AdSdk::interstitialLoad(const std::string& adUnitId, const AdRequest&, InterstitialLoadCallback done) {
    calls.push_back("interstitial.load");
    // The advert is created when the answer arrives, so a failed load leaves no entry behind.
    pending_.push_back({true, [this, adUnitId, done = std::move(done)](Mode mode) {
                            if (mode == Mode::Ok)
                                done(InterstitialAd{addAdvert(Format::Interstitial, adUnitId)}, std::nullopt);
                            else
                                done(std::nullopt, AdError{kNoFill});
                        }});
}

void AdSdk::interstitialLoad(LoadCallback done) {
    calls.push_back("interstitial.load");
    // This form reports just success or failure and adds no advert, so there is no id to show
    // afterwards.
    pending_.push_back({true, [done = std::move(done)](Mode mode) {
                            done(mode == Mode::Ok, mode == Mode::Ok ? "" : kNoFill);
                        }});
}

bool AdSdk::canShowAd(InterstitialAd ad) const {
    return showable(ad.id, Format::Interstitial);
}

void AdSdk::interstitialShow(InterstitialAd ad) {
    // The attempt is recorded even when the advert cannot be shown.
    calls.push_back("interstitial.show");
    if (showable(ad.id, Format::Interstitial)) show(ad.id, nullptr);
}

void AdSdk::interstitialDestroy(InterstitialAd ad) {
    calls.push_back("interstitial.destroy");
    destroy(ad.id);
}

// Never the unit identifier: the game logs this text.
std::string AdSdk::responseInfo(InterstitialAd ad) const {
    const Advert* a = find(ad.id);
    return a && a->format == Format::Interstitial ? "simulated interstitial " + std::to_string(a->id) : "";
}

void AdSdk::rewardedLoad(const std::string& adUnitId, const AdRequest&, RewardedLoadCallback done) {
    calls.push_back("rewarded.load");
    pending_.push_back({true, [this, adUnitId, done = std::move(done)](Mode mode) {
                            if (mode == Mode::Ok)
                                done(RewardedAd{addAdvert(Format::Rewarded, adUnitId)}, std::nullopt);
                            else
                                done(std::nullopt, AdError{kNoFill});
                        }});
}

void AdSdk::rewardedLoad(LoadCallback done) {
    calls.push_back("rewarded.load");
    pending_.push_back({true, [done = std::move(done)](Mode mode) {
                            done(mode == Mode::Ok, mode == Mode::Ok ? "" : kNoFill);
                        }});
}

bool AdSdk::canShowAd(RewardedAd ad) const {
    return showable(ad.id, Format::Rewarded);
}

void AdSdk::rewardedShow(RewardedAd ad, std::function<void(const Reward&)> onReward) {
    calls.push_back("rewarded.show");
    if (!showable(ad.id, Format::Rewarded)) return;
    // The reward is paid from the close report, so it arrives when the advert closes, not when it
    // opens.
    show(ad.id, [cb = std::move(onReward)] {
        if (cb) cb(Reward{"Reward", 1});
    });
}

void AdSdk::rewardedDestroy(RewardedAd ad) {
    calls.push_back("rewarded.destroy");
    destroy(ad.id);
}

std::string AdSdk::responseInfo(RewardedAd ad) const {
    const Advert* a = find(ad.id);
    return a && a->format == Format::Rewarded ? "simulated rewarded " + std::to_string(a->id) : "";
}

void AdSdk::update() {
    // Answers queued while answering wait for the next frame.
    std::vector<Pending> due;
    // Taking the whole queue first lets an answer add new entries without disturbing this loop.
    due.swap(pending_);
    for (auto& p : due) {
        // Initialisation and self-closing are queued with load false, so they are answered in this
        // mode too.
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
