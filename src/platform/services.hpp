#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/files.hpp"
#include "platform/log.hpp"
#include "platform/math.hpp"
#include "platform/scene.hpp"

namespace terminus {

// --- Audio -------------------------------------------------------------------------------------------

// One audio source. Clips are named ("SE_005", "SE_000_3"); a front end maps names to sounds.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void playOnce(const std::string& clip) = 0; // as the current clip, from its start
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;
};

// Headless audio: remembers what was played, as the driver's `print sounds` reports it.
class AudioRecorder {
public:
    std::vector<std::string> played; // since the last take()
    std::vector<std::string> take();
};

class RecordingAudioOutput : public AudioOutput {
public:
    // `prefix` marks the output in the record: "" for the effects, "long:" for the second player.
    RecordingAudioOutput(AudioRecorder& recorder, std::string prefix)
        : recorder_(recorder), prefix_(std::move(prefix)) {}
    void playOnce(const std::string& clip) override;
    void stop() override { current_.clear(); }
    bool isPlaying() const override { return !current_.empty(); }
    const std::string& currentClip() const { return current_; }

private:
    AudioRecorder& recorder_;
    std::string prefix_;
    std::string current_;
};

// --- Random ------------------------------------------------------------------------------------------

// Seedable uniform integers; the same seed gives the same game on every platform and compiler.
class Random {
public:
    explicit Random(std::uint64_t seed = 0x7e5a1d5eedULL) { reseed(seed); }
    void reseed(std::uint64_t seed);
    // Uniform in [minInclusive, maxExclusive); returns minInclusive for an empty range.
    int range(int minInclusive, int maxExclusive);

private:
    std::uint64_t next();
    std::uint64_t state_[4];
};

// --- Links -------------------------------------------------------------------------------------------

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual void open(const std::string& url) = 0;
};

class RecordingUrlOpener : public UrlOpener {
public:
    std::vector<std::string> opened; // since the last take
    void open(const std::string& url) override { opened.push_back(url); }
};

// --- Video -------------------------------------------------------------------------------------------

// A clip that plays in simulated time; front ends draw a picture for its current time.
class VideoPlayer {
public:
    explicit VideoPlayer(double length = 0) : length_(length) {}
    void play() { playing_ = true; }
    void pause() { playing_ = false; }
    void stop() {
        playing_ = false;
        time_ = 0;
    }
    bool isPlaying() const { return playing_; }
    double time() const { return time_; }
    void setTime(double t);
    double length() const { return length_; }
    void setLength(double length) { length_ = length; }
    // Advances playback by one frame; the clip stops at its end.
    void advance(double dt);

private:
    double length_;
    double time_ = 0;
    bool playing_ = false;
};

// --- Texture -----------------------------------------------------------------------------------------

// RGBA8 pixels, row 0 at the bottom as the memo pad draws them; `apply` marks an upload.
class Texture {
public:
    Texture(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    void setPixel(int x, int y, std::uint32_t rgba);
    std::uint32_t pixel(int x, int y) const;
    void fill(std::uint32_t rgba);
    void apply() { ++uploads_; }
    std::uint64_t uploads() const { return uploads_; }
    const std::vector<std::uint32_t>& pixels() const { return pixels_; }

private:
    int width_, height_;
    std::vector<std::uint32_t> pixels_;
    std::uint64_t uploads_ = 0;
};

// --- Adverts -----------------------------------------------------------------------------------------

// The advert SDK as the game sees it. The simulated one answers each load in a later frame, and the mode
// in force at that moment decides the answer: success, an error, or no answer ever.
class AdSdk {
public:
    enum class Mode { Ok, Fail, Never };
    enum class BannerPosition { Top, Bottom };
    using LoadCallback = std::function<void(bool ok, const std::string& error)>;

    void setMode(Mode mode) { mode_ = mode; }
    Mode mode() const { return mode_; }

    void initialize(std::function<void()> onComplete);
    void bannerCreate(BannerPosition where);
    void bannerLoad(BannerPosition where);
    void bannerDestroy(BannerPosition where);
    void interstitialLoad(LoadCallback done);
    void interstitialShow();
    void interstitialDestroy();
    void rewardedLoad(LoadCallback done);
    void rewardedShow(std::function<void()> onReward);
    void rewardedDestroy();

    // Delivers the answers that are due (called once per frame by the engine).
    void update();

    std::vector<std::string> calls; // since the last take, "banner.top.load", "interstitial.show", ...
    std::vector<std::string> takeCalls();

private:
    struct Pending {
        bool load;
        std::function<void(Mode)> answer;
    };
    Mode mode_ = Mode::Ok;
    std::vector<Pending> pending_;
};

// --- All services ------------------------------------------------------------------------------------

// What the platform gives the game. Headless runs use the recording implementations; front ends
// substitute their own audio, URL opener and renderer.
struct Services {
    FileSystem* files = nullptr;
    LogSink* log = nullptr;
    Random* random = nullptr;
    UrlOpener* urls = nullptr;
    AdSdk* ads = nullptr;
    std::function<std::unique_ptr<AudioOutput>(const std::string& prefix)> makeAudioOutput;
    std::string dataDirectory;
    ScreenSize screen;
};

} // namespace terminus
