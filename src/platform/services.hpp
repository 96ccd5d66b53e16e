#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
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
    // The player's volume, 0 to 1, for this clip and every later one.
    virtual void setGain(float gain) = 0;
};

// How a played clip is noted for `print sounds`: "SE_005", "long:SE_000_3", and "SE_005@0.5" below
// full volume.
std::string recordedClip(const std::string& prefix, const std::string& clip, float gain);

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
    void setGain(float gain) override { gain_ = gain; }
    const std::string& currentClip() const { return current_; }

private:
    AudioRecorder& recorder_;
    std::string prefix_;
    std::string current_;
    float gain_ = 1;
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

// --- The save as a file ------------------------------------------------------------------------------

// How a front end hands the save to the player as a file and asks for one back (the menu's "Export the
// save" and "Import a save"): the page downloads it and opens a file picker, the window writes it to the
// downloads folder and takes a file dropped on it. Each returns what the player should be told, or "".
// The text of the file asked for goes to Game::importSave when it comes.
class SaveFiles {
public:
    virtual ~SaveFiles() = default;
    virtual std::string offer(const std::string& text) = 0;
    virtual std::string ask() = 0;
};

class RecordingSaveFiles : public SaveFiles {
public:
    std::vector<std::string> offered;
    int asked = 0;
    std::string offer(const std::string& text) override {
        offered.push_back(text);
        return "";
    }
    std::string ask() override {
        ++asked;
        return "";
    }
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
    // The rows changed since the last call, as [first, last) (first == last when none): a front end that
    // copies the pixels elsewhere on every stroke copies only those.
    struct Rows {
        int first, last;
    };
    Rows takeChangedRows() {
        Rows r{changedFirst_, std::max(changedFirst_, changedLast_)};
        changedFirst_ = height_;
        changedLast_ = 0;
        return r;
    }

private:
    int width_, height_;
    std::vector<std::uint32_t> pixels_;
    std::uint64_t uploads_ = 0;
    int changedFirst_ = 0, changedLast_ = height_;
};

// --- Adverts -----------------------------------------------------------------------------------------

// The advert SDK as the game sees it. The simulated one answers each load in a later frame, and the mode
// in force at that moment decides the answer: success, an error, or no answer ever. Answers, rewards and
// closings all arrive inside update(), which the engine calls at the start of a frame, so every callback
// runs on the game thread.
//
// Banner views and loaded adverts are handles that their holder owns and must destroy. A full-screen
// advert can be shown once: after that it reports that it cannot be shown.
class AdSdk {
public:
    enum class Mode { Ok, Fail, Never };
    enum class BannerPosition { Top, Bottom };
    enum class Format { Banner, Interstitial, Rewarded };

    // In screen pixels.
    struct AdSize {
        int width = 0, height = 0;
        bool operator==(const AdSize&) const = default;
    };
    // As a banner width: the whole width of the screen.
    static constexpr int kFullWidth = -1;

    // Targeting and extras; the game sends every request empty.
    struct AdRequest {};

    struct BannerView {
        std::uint32_t id = 0;
        BannerPosition position = BannerPosition::Top;
        bool operator==(const BannerView&) const = default;
    };
    struct InterstitialAd {
        std::uint32_t id = 0;
        bool operator==(const InterstitialAd&) const = default;
    };
    struct RewardedAd {
        std::uint32_t id = 0;
        bool operator==(const RewardedAd&) const = default;
    };
    struct AdError {
        std::string message;
    };
    struct Reward {
        std::string type;
        double amount = 0;
    };

    // The loaded advert, or an error; exactly one of them is set.
    using InterstitialLoadCallback =
        std::function<void(std::optional<InterstitialAd> ad, std::optional<AdError> error)>;
    using RewardedLoadCallback =
        std::function<void(std::optional<RewardedAd> ad, std::optional<AdError> error)>;
    // For callers that only ask whether a load works: the advert itself is not handed over.
    using LoadCallback = std::function<void(bool ok, const std::string& error)>;

    AdSdk() = default;
    // Pending answers refer to the SDK they were asked of.
    AdSdk(const AdSdk&) = delete;
    AdSdk& operator=(const AdSdk&) = delete;

    void setMode(Mode mode) { mode_ = mode; }
    Mode mode() const { return mode_; }
    // The simulated SDK has no screen of its own: the game tells it the one it runs on.
    void setScreen(ScreenSize screen) { screen_ = screen; }

    void initialize(std::function<void()> onComplete);

    // An anchored adaptive banner's size for the current orientation; `width` in pixels or kFullWidth.
    AdSize anchoredAdaptiveBannerSize(int width) const;
    BannerView bannerCreate(const std::string& adUnitId, AdSize size, BannerPosition where);
    // Fills the view with an advert in a later frame (when the mode says ok); no events are raised.
    void bannerLoad(BannerView view, const AdRequest& request);
    void bannerDestroy(BannerView view);

    void interstitialLoad(const std::string& adUnitId, const AdRequest& request,
                          InterstitialLoadCallback done);
    void interstitialLoad(LoadCallback done);
    bool canShowAd(InterstitialAd ad) const;
    void interstitialShow(InterstitialAd ad);
    void interstitialDestroy(InterstitialAd ad);
    std::string responseInfo(InterstitialAd ad) const;

    void rewardedLoad(const std::string& adUnitId, const AdRequest& request, RewardedLoadCallback done);
    void rewardedLoad(LoadCallback done);
    bool canShowAd(RewardedAd ad) const;
    // The reward is reported when the advert closes, as if it was watched to the end.
    void rewardedShow(RewardedAd ad, std::function<void(const Reward&)> onReward);
    void rewardedDestroy(RewardedAd ad);
    std::string responseInfo(RewardedAd ad) const;

    // Delivers the answers that are due (called once per frame by the engine).
    void update();
    // Whether the next update() has answers to deliver.
    bool hasPending() const { return !pending_.empty(); }

    // Every banner view and loaded advert that is not destroyed, in the order they came: what a front end
    // draws house adverts for, and what tests look at. Unit identifiers are kept, never printed.
    struct Advert {
        std::uint32_t id = 0;
        Format format = Format::Banner;
        BannerPosition position = BannerPosition::Top; // banners only
        std::string adUnitId;
        AdSize size;         // banners only
        bool loaded = false; // a banner that has an advert in it; full-screen adverts are loaded
        bool shown = false;  // a full-screen advert that has been shown
    };
    const std::vector<Advert>& adverts() const { return adverts_; }
    const Advert* find(std::uint32_t id) const;
    // The full-screen advert covering the game now, or null.
    const Advert* onScreen() const { return onScreen_ ? find(onScreen_) : nullptr; }
    // A shown advert closes by itself in the next frame; a front end that lets the player close it turns
    // that off and calls closeFullScreen().
    void setClosesByItself(bool closes) { closesByItself_ = closes; }
    void closeFullScreen();

    std::vector<std::string> calls; // since the last take, "banner.top.load", "interstitial.show", ...
    std::vector<std::string> takeCalls();

private:
    struct Pending {
        bool load; // a load, which never answers in Mode::Never
        std::function<void(Mode)> answer;
    };
    Advert* findMutable(std::uint32_t id);
    std::uint32_t addAdvert(Format format, const std::string& adUnitId);
    bool showable(std::uint32_t id, Format format) const;
    void destroy(std::uint32_t id);
    void show(std::uint32_t id, std::function<void()> onClose);

    Mode mode_ = Mode::Ok;
    ScreenSize screen_;
    std::vector<Pending> pending_;
    std::vector<Advert> adverts_;
    std::uint32_t nextId_ = 1;
    std::uint32_t onScreen_ = 0;
    std::function<void()> onClose_; // what closing the advert on screen reports
    bool closesByItself_ = true;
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
    SaveFiles* saveFiles = nullptr; // null: the save cannot be moved to or from a file here
    std::function<std::unique_ptr<AudioOutput>(const std::string& prefix)> makeAudioOutput;
    std::string dataDirectory;
    ScreenSize screen;
    // A player as the window and the browser have one: the "How to play" cards come as settings.txt says.
    // Headless runs and tests play as one who has seen them, so that they play as they always did.
    bool realPlayer = false;
    // The station hums between actions (the window and the browser); headless runs keep it off unless
    // asked, so that their record of sounds holds the effects alone.
    bool stationAmbience = false;
};

} // namespace terminus
