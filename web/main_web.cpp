// The browser front end: the same core as the desktop, with the page as its screen, speaker and disk.
// Drawing goes to a 2D canvas through a few JavaScript calls, input comes from pointer events (touch and
// mouse alike), sound is Web Audio playing the synthesised clips, and the save lives in localStorage.
#include <emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "game/game.hpp"
#include "game/pointer.hpp"
#include "game/save_notice.hpp"
#include "game/save_transfer.hpp"
#include "memo/memo_manager.hpp"
#include "navigation/ahead.hpp"
#include "navigation/panel_manager.hpp"
#include "platform/draw_list.hpp"
#include "platform/files.hpp"
#include "platform/synth.hpp"
#include "state/game_data_manager.hpp"

// --- The JavaScript side ----------------------------------------------------------------------------

// clang-format off
EM_JS(void, js_frame_begin, (), { TerminusPage.begin(); });
EM_JS(void, js_fill, (float x, float y, float w, float h, float r, float g, float b, float a), {
    TerminusPage.fill(x, y, w, h, r, g, b, a);
});
EM_JS(void, js_outline, (float x, float y, float w, float h, float r, float g, float b, float a, float line), {
    TerminusPage.outline(x, y, w, h, r, g, b, a, line);
});
EM_JS(void, js_text, (const char* s, float x, float y, float w, float h, float size, float r, float g, float b,
                      float a), {
    TerminusPage.text(UTF8ToString(s), x, y, w, h, size, r, g, b, a);
});
// `first` and `last` are the rows changed since the page last had the texture: only those are copied.
EM_JS(void, js_picture, (int id, int uploads, const std::uint32_t* pixels, int tw, int th, int first, int last,
                         float x, float y, float w, float h, float a), {
    TerminusPage.picture(id, uploads, HEAPU32.subarray(pixels >> 2, (pixels >> 2) + tw * th), tw, th, first, last,
                         x, y, w, h, a);
});
EM_JS(void, js_drawing, (const char* name, float x, float y, float w, float h, float r, float g, float b,
                         float a), {
    TerminusPage.drawing(UTF8ToString(name), x, y, w, h, r, g, b, a);
});
// A drawing's file, once; `svg` null when it could not be read.
EM_JS(void, js_drawing_source, (const char* name, const char* svg, int size), {
    TerminusPage.drawingSource(UTF8ToString(name), svg ? UTF8ToString(svg, size) : null);
});
// A drawing of a view one step away, at the size it will be drawn: decoded and rasterised ahead of need.
EM_JS(void, js_drawing_ahead, (const char* name, int w, int h), {
    TerminusArt.ahead(UTF8ToString(name), w, h);
});
EM_JS(void, js_ahead_done, (), { TerminusArt.dropAhead(); });
EM_JS(void, js_open_url, (const char* url), {
    // A new tab that cannot reach back into the game's page.
    window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
});
EM_JS(void, js_log, (int level, const char* s), {
    var text = UTF8ToString(s);
    if (level == 2) console.error(text); else if (level == 1) console.warn(text); else console.info(text);
});
EM_JS(int, js_audio_rate, (), { return TerminusPage.audioRate(); });
EM_JS(void, js_audio_clip, (const char* name, const float* samples, int count, int rate), {
    TerminusPage.addClip(UTF8ToString(name), HEAPF32.subarray(samples >> 2, (samples >> 2) + count), rate);
});
EM_JS(int, js_sounds_elsewhere, (), { return TerminusPage.soundsElsewhere() ? 1 : 0; });
EM_JS(int, js_audio_has, (const char* name), { return TerminusPage.hasClip(UTF8ToString(name)) ? 1 : 0; });
EM_JS(void, js_audio_play, (int output, const char* clip, int loops), {
    TerminusPage.play(output, UTF8ToString(clip), loops != 0);
});
EM_JS(void, js_audio_stop, (int output), { TerminusPage.stop(output); });
EM_JS(void, js_audio_gain, (int output, float gain), { TerminusPage.gain(output, gain); });
EM_JS(int, js_audio_playing, (int output), { return TerminusPage.playing(output) ? 1 : 0; });
EM_JS(int, js_store_has, (const char* key), { return localStorage.getItem(UTF8ToString(key)) !== null ? 1 : 0; });
EM_JS(char*, js_store_get, (const char* key), {
    var v = localStorage.getItem(UTF8ToString(key));
    if (v === null) return 0;
    var n = lengthBytesUTF8(v) + 1, p = _malloc(n);
    stringToUTF8(v, p, n);
    return p;
});
EM_JS(int, js_store_set, (const char* key, const char* value), {
    try { localStorage.setItem(UTF8ToString(key), UTF8ToString(value)); return 1; } catch (e) { return 0; }
});
EM_JS(void, js_store_remove, (const char* key), { localStorage.removeItem(UTF8ToString(key)); });
// The keys that begin with `prefix`, one a line.
EM_JS(char*, js_store_keys, (const char* prefix), {
    var p = UTF8ToString(prefix), keys = [];
    for (var i = 0; i < localStorage.length; i++) {
        var k = localStorage.key(i);
        if (k !== null && k.indexOf(p) === 0) keys.push(k.substring(p.length));
    }
    var v = keys.join("\n"), n = lengthBytesUTF8(v) + 1, q = _malloc(n);
    stringToUTF8(v, q, n);
    return q;
});
EM_JS(double, js_random_seed, (), { return Math.floor(Math.random() * 4294967296); });
EM_JS(void, js_offer_save, (const char* text), { TerminusApp.offerSave(UTF8ToString(text)); });
EM_JS(void, js_ask_for_save, (), { TerminusApp.askForSave(); });
EM_JS(void, js_opening, (int done, int steps), { TerminusPage.opening(done, steps); });
EM_JS(void, js_ready, (), { TerminusPage.ready(); });
EM_JS(void, js_failed, (), { TerminusPage.failed("The game's content has errors: see the console."); });
// clang-format on

namespace terminus {
namespace {

// Where the game thinks its data folder is; every file under it is one localStorage entry.
constexpr const char* kDataDirectory = "/terminus";
constexpr const char* kAssetsDirectory = "/assets";
constexpr const char* kVideoScreen = "Video_screen";
constexpr double kLongestFrame = 0.1;

std::string storageKey(const std::string& path) {
    return "terminus:" + path;
}

// The storage holds text, and hands it over as a C string: a file that is not text (the memo sheet's
// PNG, with its zero bytes) is kept as base64 behind this mark, whatever its name (it is written under a
// temporary name and renamed).
constexpr std::string_view kBase64Mark = "base64:";

bool isText(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        const auto c = std::uint8_t(bytes[i]);
        const std::size_t n = c == 0           ? 0
                              : c < 0x80       ? 1
                              : (c >> 5) == 6  ? 2
                              : (c >> 4) == 14 ? 3
                              : (c >> 3) == 30 ? 4
                                               : 0;
        if (n == 0 || i + n > bytes.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((std::uint8_t(bytes[i + k]) & 0xc0) != 0x80) return false;
        i += n;
    }
    return true;
}

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string toBase64(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        std::uint32_t v = std::uint32_t(std::uint8_t(bytes[i])) << 16;
        if (i + 1 < bytes.size()) v |= std::uint32_t(std::uint8_t(bytes[i + 1])) << 8;
        if (i + 2 < bytes.size()) v |= std::uint8_t(bytes[i + 2]);
        out.push_back(kBase64[v >> 18 & 63]);
        out.push_back(kBase64[v >> 12 & 63]);
        out.push_back(i + 1 < bytes.size() ? kBase64[v >> 6 & 63] : '=');
        out.push_back(i + 2 < bytes.size() ? kBase64[v & 63] : '=');
    }
    return out;
}

// False for text that is not base64; the reader then takes the entry for damaged.
bool fromBase64(std::string_view text, std::string& out) {
    out.clear();
    std::uint32_t acc = 0;
    int bits = 0;
    for (char c : text) {
        if (c == '=') break;
        const char* at = std::strchr(kBase64, c);
        if (!at || c == '\0') return false;
        acc = acc << 6 | std::uint32_t(at - kBase64);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(char(acc >> bits & 0xff));
        }
    }
    return true;
}

bool underData(const std::string& path) {
    std::string prefix = std::string(kDataDirectory) + "/";
    return path.rfind(prefix, 0) == 0;
}

// The drawings, packed as one file by the build (tools/web-assets.py): a first line "terminus-art 1",
// a line "NAME LENGTH" a drawing, an empty line, then their bytes in that order. Read whole on first use.
class ArtPack {
public:
    // Reads the pack, once.
    void open(FileSystem& files) { load(files); }
    // The text of NAME's drawing; false when the pack does not hold it (or is missing or damaged).
    bool find(FileSystem& files, const std::string& name, std::string& out) {
        load(files);
        auto it = index_.find(name);
        if (it == index_.end()) return false;
        out.assign(bytes_, it->second.first, it->second.second);
        return true;
    }
    std::vector<std::string> names(FileSystem& files) {
        load(files);
        std::vector<std::string> out;
        for (const auto& [name, where] : index_) out.push_back(name);
        return out;
    }

private:
    void load(FileSystem& files) {
        if (loaded_) return;
        loaded_ = true;
        constexpr std::size_t kLargestPack = 64 << 20;
        const std::string path = std::string(kAssetsDirectory) + "/art.pack";
        if (FileResult r = files.readFile(path, bytes_, kLargestPack); !r.ok) {
            std::fprintf(stderr, "The drawings cannot be read: %s\n", r.error.c_str());
            return;
        }
        std::string_view rest = bytes_;
        auto line = [&rest]() {
            const std::size_t nl = rest.find('\n');
            std::string_view l = rest.substr(0, nl);
            rest = nl == std::string_view::npos ? std::string_view{} : rest.substr(nl + 1);
            return l;
        };
        if (line() != "terminus-art 1") {
            std::fprintf(stderr, "%s is not a pack of drawings\n", path.c_str());
            return;
        }
        std::vector<std::pair<std::string, std::size_t>> entries;
        for (std::string_view l = line(); !l.empty(); l = line()) {
            const std::size_t space = l.rfind(' ');
            std::size_t length = 0;
            if (space == std::string_view::npos ||
                std::from_chars(l.data() + space + 1, l.data() + l.size(), length).ec != std::errc{}) {
                std::fprintf(stderr, "%s: a bad line in its list\n", path.c_str());
                return;
            }
            entries.emplace_back(std::string(l.substr(0, space)), length);
        }
        std::size_t at = bytes_.size() - rest.size();
        for (const auto& [name, length] : entries) {
            if (length > bytes_.size() - at) {
                std::fprintf(stderr, "%s is cut short at %s\n", path.c_str(), name.c_str());
                index_.clear();
                return;
            }
            index_[name] = {at, length};
            at += length;
        }
    }

    bool loaded_ = false;
    std::string bytes_;
    std::map<std::string, std::pair<std::size_t, std::size_t>, std::less<>> index_;
};

// The save folder in the browser's own storage, which outlives the tab; the content comes from the
// files packed with the page. A write is kept in memory and stored whole on close, so a rename of the
// temporary file over the save is as atomic as the storage makes one entry.
class BrowserFileSystem : public FileSystem {
public:
    // Another tab plays now: this one writes nothing more, so it cannot write over that one's save.
    void stopWriting() { moved_ = true; }
    bool exists(const std::string& path) override {
        return underData(path) ? js_store_has(storageKey(path).c_str()) != 0 : content_.exists(path);
    }
    FileResult readFile(const std::string& path, std::string& out, std::size_t limit) override {
        if (!underData(path)) return content_.readFile(path, out, limit);
        char* v = js_store_get(storageKey(path).c_str());
        if (!v)
            return FileResult::failure(path + ": not in the browser's storage", FileResult::Kind::Missing);
        out = v;
        std::free(v);
        // An entry marked but not base64 is damage, which the file's reader reports: it gets the text.
        if (std::string_view(out).substr(0, kBase64Mark.size()) == kBase64Mark) {
            std::string bytes;
            if (fromBase64(std::string_view(out).substr(kBase64Mark.size()), bytes)) out = std::move(bytes);
        }
        if (out.size() > limit) {
            out.clear();
            return FileResult::failure(path + " is larger than " + std::to_string(limit) + " bytes",
                                       FileResult::Kind::TooLarge);
        }
        return FileResult::success();
    }
    std::unique_ptr<WritableFile> createNew(const std::string& path, FileResult& error) override {
        if (!underData(path)) return content_.createNew(path, error);
        if (moved_) {
            error = FileResult::failure(path + ": the game moved to another tab");
            return nullptr;
        }
        if (js_store_has(storageKey(path).c_str())) {
            error =
                FileResult::failure(path + ": already in the browser's storage", FileResult::Kind::Exists);
            return nullptr;
        }
        return std::make_unique<StoredFile>(path);
    }
    FileResult rename(const std::string& from, const std::string& to) override {
        if (!underData(from) || !underData(to)) return content_.rename(from, to);
        if (moved_) return FileResult::failure(to + ": the game moved to another tab");
        char* v = js_store_get(storageKey(from).c_str());
        if (!v) return FileResult::failure(from + ": not in the browser's storage");
        bool ok = js_store_set(storageKey(to).c_str(), v) != 0;
        std::free(v);
        if (!ok) return FileResult::failure(to + ": the browser's storage is full or refused the write");
        js_store_remove(storageKey(from).c_str());
        return FileResult::success();
    }
    FileResult remove(const std::string& path) override {
        if (!underData(path)) return content_.remove(path);
        if (moved_) return FileResult::failure(path + ": the game moved to another tab");
        js_store_remove(storageKey(path).c_str());
        return FileResult::success();
    }
    FileResult list(const std::string& dir, std::vector<std::string>& names) override {
        if (!underData(dir + "/")) return content_.list(dir, names);
        names.clear();
        char* v = js_store_keys(storageKey(dir + "/").c_str());
        std::string all = v;
        std::free(v);
        for (size_t start = 0; start < all.size();) {
            size_t end = all.find('\n', start);
            if (end == std::string::npos) end = all.size();
            std::string name = all.substr(start, end - start);
            // Only the folder's own entries, not those of a folder inside it.
            if (!name.empty() && name.find('/') == std::string::npos) names.push_back(name);
            start = end + 1;
        }
        return FileResult::success();
    }
    FileResult syncDirectory(const std::string& dir) override {
        return underData(dir + "/") ? FileResult::success() : content_.syncDirectory(dir);
    }
    FileResult makeDirectories(const std::string& dir) override {
        return underData(dir + "/") ? FileResult::success() : content_.makeDirectories(dir);
    }

private:
    class StoredFile : public WritableFile {
    public:
        explicit StoredFile(std::string path) : path_(std::move(path)) {}
        FileResult write(std::string_view data) override {
            data_.append(data);
            return FileResult::success();
        }
        FileResult sync() override { return FileResult::success(); }
        FileResult close() override {
            const std::string stored = isText(data_) ? data_ : std::string(kBase64Mark) + toBase64(data_);
            if (js_store_set(storageKey(path_).c_str(), stored.c_str()) == 0)
                return FileResult::failure(path_ + ": the browser's storage is full or refused the write");
            return FileResult::success();
        }

    private:
        std::string path_, data_;
    };
    PosixFileSystem content_;
    bool moved_ = false;
};

// The save as a file: a download, and the browser's file picker, whose file comes back through
// terminus_import.
class BrowserSaveFiles : public SaveFiles {
public:
    std::string offer(const std::string& text) override {
        js_offer_save(text.c_str());
        return "The save is downloaded as terminus-save.txt. Import a save loads it again, here or on "
               "another "
               "device, and the desktop game reads it too.";
    }
    std::string ask() override {
        js_ask_for_save();
        return "";
    }
};

class BrowserLog : public LogSink {
public:
    void log(LogLevel level, std::string_view text) override {
        std::string s(text);
        js_log(level == LogLevel::Error ? 2 : level == LogLevel::Warning ? 1 : 0, s.c_str());
    }
};

class BrowserUrlOpener : public UrlOpener {
public:
    explicit BrowserUrlOpener(LogSink& log) : log_(log) {}
    void open(const std::string& url) override {
        if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
            log_.warning("Not opening \"" + url + "\": only http and https addresses open in a new tab.");
            return;
        }
        js_open_url(url.c_str());
    }

private:
    LogSink& log_;
};

// One Web Audio output; the page keeps its current source node and knows when it ended.
class WebAudioOutput : public AudioOutput {
public:
    WebAudioOutput(int id, bool loops) : id_(id), loops_(loops) {}
    void playOnce(const std::string& clip) override { js_audio_play(id_, clip.c_str(), loops_ ? 1 : 0); }
    void stop() override { js_audio_stop(id_); }
    bool isPlaying() const override { return js_audio_playing(id_) != 0; }
    void setGain(float gain) override { js_audio_gain(id_, gain); }

private:
    int id_;
    bool loops_;
};

class WebGame {
public:
    // The start-up runs as a few steps, each a task of its own between which the page paints and takes
    // input, so that the loading screen keeps moving: the services, the sound clips (unless the page's worker
    // makes them), the content, the game's start. Returns false when the step failed; done() says when all
    // have run.
    bool setUpStep() {
        switch (step_) {
        case 0:
            random_.reseed(std::uint64_t(js_random_seed()));
            ads_.setClosesByItself(false);
            services_.files = &files_;
            services_.log = &log_;
            services_.random = &random_;
            services_.urls = &urls_;
            services_.ads = &ads_;
            services_.saveFiles = &saveFiles_;
            services_.dataDirectory = kDataDirectory;
            services_.realPlayer = true;
            services_.stationAmbience = true;
            // Until the page says its size (at once, before the first frame), the reference screen.
            services_.screen = {int(kCanvasWidth), int(kCanvasHeight)};
            services_.makeAudioOutput = [this](const std::string& prefix) -> std::unique_ptr<AudioOutput> {
                return std::make_unique<WebAudioOutput>(outputs_++, prefix == "long:");
            };
            rate_ = js_audio_rate();
            ++step_;
            return true;
        case 1: {
            // The clips: made on the page's worker while the game downloaded (web/sounds.js), or, without
            // one, here, a slice of time at a time, leaving out what the worker sent before it failed.
            const auto& names = soundClipNames();
            if (clip_ == 0 && js_sounds_elsewhere()) clip_ = names.size();
            const double end = emscripten_get_now() + kSliceMs;
            while (clip_ < names.size() && emscripten_get_now() < end) {
                if (!js_audio_has(names[clip_].c_str())) makeClip(names[clip_]);
                ++clip_;
            }
            if (clip_ == names.size()) ++step_;
            return true;
        }
        case 2: {
            // The content, a few scene files a slice: the controllers first, then the files.
            if (!game_) {
                game_ = std::make_unique<Game>(services_, kAssetsDirectory, Game::InSteps{});
                return true;
            }
            const double end = emscripten_get_now() + kContentSliceMs;
            bool loaded = false;
            while (!(loaded = game_->loadStep()) && emscripten_get_now() < end) {}
            if (!loaded) return true;
            ++step_;
            // The drawings are read here rather than in the first frame, which hands over the first ones.
            art_.open(files_);
            return loaded_();
        }
        case 3:
            // The game's start-up, a part a task.
            if (!game_->startStep()) return true;
            ++step_;
            begin();
            return true;
        }
        return true;
    }
    // One clip handed to the page, synthesised here.
    void makeClip(const std::string& name) {
        Sound sound = synthesiseClip(name, rate_);
        js_audio_clip(name.c_str(), sound.samples.data(), int(sound.samples.size()), sound.sampleRate);
    }
    bool done() const { return step_ >= kSteps; }
    int stepsDone() const { return step_; }
    static constexpr int kSteps = 4;

    // A save file the player picked. A good one is the save now, and the game starts again from it, as
    // after a kill; a refused one changes nothing, and the game says why.
    void importSave(std::string_view text) {
        wake();
        if (!game_->importSave(text).empty()) return;
        pointer_.reset();
        overlay_.reset();
        game_.reset();
        if (!load()) {
            js_failed();
            return;
        }
        begin();
        game_->saveNotice().Show(SaveTransfer::kImported);
    }

private:
    bool load() {
        game_ = std::make_unique<Game>(services_, kAssetsDirectory);
        return loaded_();
    }
    // The content is in: its errors told, or the page's side of the game made.
    bool loaded_() {
        if (!game_->ok()) {
            for (const auto& e : game_->errors()) log_.error(e);
            return false;
        }
        // The browser's storage is small: a few damaged saves are enough for a look.
        game_->store().setDamagedFilesKept(3);
        overlay_ = std::make_unique<AdvertOverlay>(ads_);
        pointer_ = std::make_unique<PointerInput>(*game_, *overlay_);
        if (size_.width > 0) game_->resize(size_);
        return true;
    }
    void begin() {
        game_->start();
        // A new game's textures may take the addresses of the last one's.
        pictureIds_.clear();
        aheadOf_ = kNoView;
        redraw_ = true;
        wake();
    }

public:
    // --- The frame loop, which sleeps while nothing moves --------------------------------------------
    // A frame runs on the browser's animation frame while anything moves. Once a frame finds nothing that
    // moves by itself, the loop stops: input, the page (a drawing ready, a resize) or a timer set for the
    // next thing due (a sequence's wait, the notice closing) wakes it.

    // Something may change: a frame runs soon. While asleep the game's clock is brought up to now first,
    // so that input lands at the time it came.
    void wake() {
        if (!game_ || moved_) return;
        if (asleep_) {
            frame(emscripten_get_now(), Woken::ByInput);
            asleep_ = false;
            cancelTimer();
        }
        askFrame();
    }
    int callbacks() const { return callbacks_; }
    bool asleep() const { return asleep_; }

private:
    static EM_BOOL onAnimationFrame(double nowMs, void* self) {
        auto* g = static_cast<WebGame*>(self);
        g->frameAsked_ = false;
        ++g->callbacks_;
        if (!g->moved_) g->frame(nowMs, Woken::No);
        return EM_FALSE;
    }
    static void onTimer(void* self) {
        auto* g = static_cast<WebGame*>(self);
        g->timer_ = 0;
        ++g->callbacks_;
        // The frame due runs now; it asks for the next one itself if anything moves.
        if (g->asleep_ && !g->moved_) {
            g->asleep_ = false;
            g->frame(emscripten_get_now(), Woken::ByTimer);
        }
    }
    void askFrame() {
        if (frameAsked_) return;
        frameAsked_ = true;
        emscripten_request_animation_frame(&WebGame::onAnimationFrame, this);
    }
    void cancelTimer() {
        if (timer_) emscripten_clear_timeout(timer_);
        timer_ = 0;
    }

    // The first frame after a sleep catches the clock up on the time asleep in full (a running loop's
    // frame is at most kLongestFrame, so that a stalled tab does not leap); the timer's frame reaches at
    // least the time it was set for.
    enum class Woken { No, ByInput, ByTimer };
    void frame(double nowMs, Woken woken) {
        double dt = last_ < 0 ? 1.0 / 60 : (nowMs - last_) / 1000;
        if (woken == Woken::No) dt = std::min(dt, kLongestFrame);
        dt = std::clamp(dt, 0.0, 3600.0);
        if (woken == Woken::ByTimer && wakeAt_ > 0) dt = std::max(dt, wakeAt_ - game_->engine().clock().time);
        last_ = nowMs;
        if (paused_) {
            asleep_ = true;
            wakeAt_ = 0;
            return;
        }
        game_->frame(float(dt));
        overlay_->update(game_->engine().clock().time);
        render();
        double due = overlay_->coversGame() ? 0 : game_->secondsUntilDue();
        if (due <= 0) {
            askFrame();
            return;
        }
        asleep_ = true;
        cancelTimer();
        if (std::isfinite(due)) {
            wakeAt_ = game_->engine().clock().time + due;
            timer_ = emscripten_set_timeout(&WebGame::onTimer, due * 1000, this);
        } else {
            wakeAt_ = 0;
        }
    }

public:
    void setPaused(bool paused) {
        if (paused == paused_ || !game_) return;
        paused_ = paused;
        game_->pause(paused);
        // Back from hidden: the time away is not play.
        if (!paused) {
            last_ = -1;
            wake();
        }
    }

    // Another tab takes the game: the save written now, and nothing written after.
    void letGo() {
        if (!game_ || moved_) return;
        game_->pause(true);
        files_.stopWriting();
        moved_ = true;
        cancelTimer();
    }

    // The canvas lost what it showed (its size changed, the browser dropped its pixels, a drawing is
    // ready).
    void redraw() {
        redraw_ = true;
        wake();
    }

    // The page's canvas in device pixels, and whether it is a phone held sideways.
    void resize(ScreenSize screen, bool sideways) {
        size_ = screen;
        sideways_ = sideways;
        if (!game_) return;
        if (sideways_) pointer_->cancel();
        game_->resize(screen);
        aheadOf_ = kNoView;
        wake();
    }
    // The back gesture or button, in either orientation: a full-screen advert takes it first (its close
    // button once the countdown is over, else nothing), and never the game behind it, which may be
    // showing the hint the advert pays for. False only on the title, where the page lets the game go.
    bool back() {
        wake();
        if (overlay_->back(game_->engine().clock().time)) return true;
        return game_->back();
    }

    void press(Vec2 p) {
        wake();
        if (!sideways_) pointer_->press(p);
    }
    void drag(Vec2 p) {
        wake();
        pointer_->drag(p);
    }
    void release(Vec2 p) {
        wake();
        pointer_->release(p);
    }
    void cancel() {
        wake();
        pointer_->cancel();
    }

    // What the page's own check reads: the view, and where an object is.
    std::string view() const {
        const PanelManager& pm = game_->panels();
        return nlohmann::json{{"view", {pm.cameraXpos, pm.cameraYpos}}}.dump();
    }
    std::string object(const std::string& name) const {
        SceneObject* o = game_->resolve(name);
        if (!o) return "null";
        Vec2 c = Scene::screenCentre(*o, game_->engine().screen());
        return nlohmann::json{
            {"active", o->activeInHierarchy()}, {"self", o->activeSelf()}, {"screen", {c.x, c.y}}}
            .dump();
    }
    // The ways out of the view a finger could tap now (arrows and zoom buttons), by name: the web bench
    // walks the station by them.
    std::string ways() const {
        const ScreenMapping& m = game_->engine().screen();
        nlohmann::json out = nlohmann::json::array();
        for (const Scene::ScreenRect& r : game_->engine().scene().activeColliders(m)) {
            const Binding* b = r.object->binding() ? &*r.object->binding() : nullptr;
            if (!b || b->operation.rfind("PanelManager.PanelMove_", 0) != 0) continue;
            if (!m.onCanvas(r.centre) || game_->engine().scene().hitTest(r.centre, m) != r.object) continue;
            out.push_back(r.object->name());
        }
        return out.dump();
    }
    // Whether the game is up: the page's input reaches it only then.
    bool running() const { return game_ != nullptr; }

private:
    int pictureId(const Texture* t) {
        auto [it, added] = pictureIds_.try_emplace(t, nextPictureId_);
        if (added) ++nextPictureId_;
        return it->second;
    }

    void render() {
        Engine& engine = game_->engine();
        std::vector<PictureOverride> pictures;
        if (const SceneObject* screen = engine.scene().find(kVideoScreen)) {
            double t = game_->videoPlayer().time();
            if (t != paintedTime_) {
                paintVideoPicture(video_, t);
                video_.apply();
                paintedTime_ = t;
            }
            pictures.push_back({screen, &video_});
        }
        MemoManager& memo = game_->memo();
        if (memo.m_image && memo.m_texture) pictures.push_back({memo.m_image, memo.m_texture.get()});
        list_.clear();
        if (sideways_) {
            turnUpright(list_, engine.screen().screen());
        } else {
            drawScene(list_, engine.scene(), engine.screen(), pictures);
            overlay_->draw(list_, engine.screen().screen(), engine.clock().time);
            drawAhead();
        }

        // A phone's battery pays for every canvas drawn: the page draws only when the picture would
        // differ from the one it shows (the same commands over the same uploads of the same textures).
        uploads_.clear();
        for (const DrawCommand& d : list_)
            if (d.texture) uploads_.push_back(d.texture->uploads());
        if (!redraw_ && list_ == shown_ && uploads_ == shownUploads_) return;
        redraw_ = false;
        std::swap(shown_, list_);
        std::swap(shownUploads_, uploads_);
        const DrawList& list = shown_;

        js_frame_begin();
        for (const DrawCommand& d : list) {
            const Rect& r = d.rect;
            const Color& c = d.color;
            switch (d.kind) {
            case DrawCommand::Kind::Fill: js_fill(r.x, r.y, r.w, r.h, c.r, c.g, c.b, c.a); break;
            case DrawCommand::Kind::Outline:
                js_outline(r.x, r.y, r.w, r.h, c.r, c.g, c.b, c.a, d.lineWidth);
                break;
            case DrawCommand::Kind::Text:
                js_text(d.text.c_str(), r.x, r.y, r.w, r.h, d.fontSize, c.r, c.g, c.b, c.a);
                break;
            case DrawCommand::Kind::Picture:
                if (d.texture) drawPicture(d);
                break;
            case DrawCommand::Kind::Drawing: drawDrawing(d); break;
            }
        }
    }

    // The memo sheet changes a few rows a stroke: the page copies only the rows changed since it last
    // had the sheet (the whole sheet the first time, which the page knows by the picture being new).
    void drawPicture(const DrawCommand& d) {
        const Texture* t = d.texture;
        Texture::Rows rows{0, t->height()};
        MemoManager& memo = game_->memo();
        if (t == memo.m_texture.get()) rows = memo.m_texture->takeChangedRows();
        const Rect& r = d.rect;
        js_picture(pictureId(t), int(t->uploads()), t->pixels().data(), t->width(), t->height(), rows.first,
                   rows.last, r.x, r.y, r.w, r.h, d.color.a);
    }

    void drawDrawing(const DrawCommand& d) {
        sendDrawing(d.art);
        const Rect& r = d.rect;
        const Color& c = d.color;
        js_drawing(d.art.c_str(), r.x, r.y, r.w, r.h, c.r, c.g, c.b, c.a);
    }

    // As on the desktop: once the player stands in a view, the drawings of the views one tap away are
    // decoded and rasterised at the size they will be drawn, between frames, so that a walk shows them
    // drawn and not flat.
    void drawAhead() {
        const PanelManager& pm = game_->panels();
        const arrow_tables::View here{pm.cameraXpos, pm.cameraYpos};
        if (here == aheadOf_) return;
        aheadOf_ = here;
        js_ahead_done();
        for (const AheadDrawing& d :
             drawingsOneStepAway(game_->engine().scene(), game_->engine().screen(), here, 1)) {
            sendDrawing(d.art);
            js_drawing_ahead(d.art.c_str(), d.width, d.height);
        }
    }

public:
    // The page decodes each drawing once, from the file packed with the game.
    void sendDrawing(const std::string& name) {
        if (!sentDrawings_.insert(name).second) return;
        std::string svg;
        if (art_.find(files_, name, svg))
            js_drawing_source(name.c_str(), svg.data(), int(svg.size()));
        else
            js_drawing_source(name.c_str(), nullptr, 0);
    }
    // Every drawing of the build handed to the page, for a check that each one loads; the count.
    int sendAllDrawings() {
        int count = 0;
        for (const std::string& n : art_.names(files_)) {
            sendDrawing(n);
            ++count;
        }
        return count;
    }

private:
    // A phone on its side would show the game as a narrow column: a drawn phone standing up, and the words,
    // until it is turned.
    static void turnUpright(DrawList& out, ScreenSize screen) {
        const float W = float(screen.width), H = float(screen.height), u = std::min(W, H) / 100;
        auto fill = [&](Rect r, Color c) {
            DrawCommand d;
            d.kind = DrawCommand::Kind::Fill;
            d.rect = r;
            d.color = c;
            out.push_back(d);
        };
        const Color paper{0.93f, 0.91f, 0.85f, 1}, dim{0.45f, 0.43f, 0.40f, 1}, night{0.07f, 0.08f, 0.10f, 1};
        fill({0, 0, W, H}, night);
        // The phone lying down, greyed, and the same phone standing up beside it.
        const float cy = H * 0.40f;
        fill({W / 2 - 34 * u, cy - 9 * u, 26 * u, 14 * u}, dim);
        fill({W / 2 - 33 * u, cy - 8 * u, 24 * u, 12 * u}, night);
        fill({W / 2 + 10 * u, cy - 15 * u, 14 * u, 26 * u}, paper);
        fill({W / 2 + 11 * u, cy - 14 * u, 12 * u, 22 * u}, night);
        fill({W / 2 + 15 * u, cy + 9 * u, 4 * u, 1 * u}, paper);
        // An arrow from one to the other.
        fill({W / 2 - 5 * u, cy - 1 * u, 8 * u, 2 * u}, paper);
        for (int i = 0; i < 4; ++i)
            fill({W / 2 + (2.0f + 1.2f * float(i)) * u, cy - (4.0f - float(i)) * u, 1.2f * u,
                  (8.0f - 2.0f * float(i)) * u},
                 paper);
        DrawCommand t;
        t.kind = DrawCommand::Kind::Text;
        t.rect = {0, H * 0.62f, W, H * 0.2f};
        t.text = "Turn your phone upright to play";
        t.fontSize = 7 * u;
        t.color = paper;
        out.push_back(t);
    }

    static constexpr double kSliceMs = 20;
    // A phone four times slower than this machine still gives its page back within 50 ms.
    static constexpr double kContentSliceMs = 8;

    BrowserFileSystem files_;
    ArtPack art_;
    BrowserLog log_;
    Random random_;
    BrowserUrlOpener urls_{log_};
    BrowserSaveFiles saveFiles_;
    AdSdk ads_;
    Services services_;
    int outputs_ = 0;
    int step_ = 0, rate_ = 48000;
    std::size_t clip_ = 0;
    ScreenSize size_{0, 0};
    std::unique_ptr<Game> game_;
    std::unique_ptr<AdvertOverlay> overlay_;
    std::unique_ptr<PointerInput> pointer_;
    Texture video_{192, 108};
    double paintedTime_ = -1;
    std::unordered_map<const Texture*, int> pictureIds_;
    std::unordered_set<std::string> sentDrawings_;
    static constexpr arrow_tables::View kNoView{std::numeric_limits<float>::quiet_NaN(), 0};
    arrow_tables::View aheadOf_ = kNoView;
    int nextPictureId_ = 1;
    DrawList list_, shown_;
    std::vector<std::uint64_t> uploads_, shownUploads_;
    bool redraw_ = true;
    double last_ = -1;
    bool paused_ = false;
    bool sideways_ = false;
    bool moved_ = false;
    // The loop: an animation frame asked for, or asleep (with a timer for what is due next, if anything).
    bool frameAsked_ = false, asleep_ = false;
    long timer_ = 0;
    double wakeAt_ = 0;
    int callbacks_ = 0;
};

WebGame* g_game = nullptr;
std::string g_answer;

// One step of the start-up a task, until the game runs. The longest step is told on the console, for
// the web bench.
void setUpStep(void*) {
    static double longest = 0, total = 0;
    static std::string each;
    const int step = g_game->stepsDone();
    const double began = emscripten_get_now();
    const bool ok = g_game->setUpStep();
    const double took = emscripten_get_now() - began;
    longest = std::max(longest, took);
    total += took;
    char part[32];
    std::snprintf(part, sizeof part, "%s%d:%.0f", each.empty() ? "" : " ", step, took);
    each += part;
    if (!ok) {
        js_failed();
        return;
    }
    js_opening(g_game->stepsDone(), WebGame::kSteps);
    if (!g_game->done()) {
        emscripten_set_timeout(&setUpStep, 0, nullptr);
        return;
    }
    char line[96];
    std::snprintf(line, sizeof line, "Started in steps: %.0f ms in all, the longest %.0f ms", total, longest);
    js_log(0, (line + (" (step:ms " + each + ").")).c_str());
    js_ready();
}

} // namespace
} // namespace terminus

// Called by the page: input in the game's pixels, the page's visibility, and the check's questions.
extern "C" {
EMSCRIPTEN_KEEPALIVE void terminus_press(float x, float y) {
    terminus::g_game->press({x, y});
}
EMSCRIPTEN_KEEPALIVE void terminus_drag(float x, float y) {
    terminus::g_game->drag({x, y});
}
EMSCRIPTEN_KEEPALIVE void terminus_release(float x, float y) {
    terminus::g_game->release({x, y});
}
EMSCRIPTEN_KEEPALIVE void terminus_cancel() {
    terminus::g_game->cancel();
}
EMSCRIPTEN_KEEPALIVE void terminus_import(const char* bytes, int size) {
    terminus::g_game->importSave(std::string_view(bytes, std::size_t(std::max(size, 0))));
}
EMSCRIPTEN_KEEPALIVE void terminus_redraw() {
    terminus::g_game->redraw();
}
EMSCRIPTEN_KEEPALIVE void terminus_resize(int width, int height, int sideways) {
    terminus::g_game->resize({std::max(width, 1), std::max(height, 1)}, sideways != 0);
}
EMSCRIPTEN_KEEPALIVE int terminus_back() {
    return terminus::g_game->back() ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE void terminus_pause(int paused) {
    terminus::g_game->setPaused(paused != 0);
}
EMSCRIPTEN_KEEPALIVE void terminus_let_go() {
    terminus::g_game->letGo();
}
EMSCRIPTEN_KEEPALIVE int terminus_send_drawings() {
    return terminus::g_game->sendAllDrawings();
}
// The clips the page's worker did not send, made here one at a time, and their names.
EMSCRIPTEN_KEEPALIVE void terminus_synthesise_clip(const char* name) {
    terminus::g_game->makeClip(name);
}
EMSCRIPTEN_KEEPALIVE const char* terminus_clip_names() {
    terminus::g_answer.clear();
    for (const auto& name : terminus::soundClipNames()) {
        if (!terminus::g_answer.empty()) terminus::g_answer += '\n';
        terminus::g_answer += name;
    }
    return terminus::g_answer.c_str();
}
// The frame loop's callbacks so far (animation frames and wake-up timers), and whether it sleeps.
EMSCRIPTEN_KEEPALIVE int terminus_loop_callbacks() {
    return terminus::g_game->callbacks();
}
EMSCRIPTEN_KEEPALIVE int terminus_asleep() {
    return terminus::g_game->asleep() ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE const char* terminus_view() {
    terminus::g_answer = terminus::g_game->view();
    return terminus::g_answer.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* terminus_ways() {
    terminus::g_answer = terminus::g_game->ways();
    return terminus::g_answer.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* terminus_object(const char* name) {
    terminus::g_answer = terminus::g_game->object(name);
    return terminus::g_answer.c_str();
}
}

int main() {
    static terminus::WebGame game;
    terminus::g_game = &game;
    emscripten_set_timeout(&terminus::setUpStep, 0, nullptr);
    return 0;
}
