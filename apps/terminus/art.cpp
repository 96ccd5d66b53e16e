/*
 * Turns SVG drawings into pixel buffers, with an optional deflated copy of each result on disk,
 * and runs that work on a background thread. A raster comes from the disk cache when the drawing's
 * content hash and size match a file there, and is otherwise drawn through SDL_image and written
 * back. The worker takes sizes from two queues, calls the drawing code without holding its own
 * mutex, converts the pixels for the target and parks the result until it is taken. The drawing
 * code and the worker each have their own mutex, held only for short bookkeeping and not while a
 * picture is made.
 */
#include "art.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <utility>
#include <zlib.h>

namespace terminus {

namespace {

// 64-bit FNV-1a: each byte is xored in before the multiplication, which wraps modulo 2^64. The
// loop variable is an unsigned char because a negative char would be sign-extended and change the
// upper bits of the hash. Changing the result orphans the cache files already on disk.
std::uint64_t fnv1a(std::string_view s) {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (unsigned char c : s) h = (h ^ c) * 0x100000001b3ULL;
    return h;
}

// Returns -1 for a character that is no hex digit, the terminating null included, which is what
// stops firstFill at the end of the text.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The first fill="#rrggbb" of the file: by the art's rules the first shape is the background.
Color firstFill(const std::string& svg) {
    // A fill whose six characters are not all hex digits is passed over and the search goes on one
    // character further. For example "#ff8000" gives v = 15, 15, 8, 0, 0, 0 and so the colour 1,
    // 128/255, 0.
    for (size_t at = svg.find("fill=\"#"); at != std::string::npos; at = svg.find("fill=\"#", at + 1)) {
        const char* h = svg.c_str() + at + 7;
        int v[6];
        bool ok = true;
        // Stops at the first bad digit, so a short value at the end of the text is not read beyond
        // its null.
        for (int i = 0; i < 6 && ok; ++i) ok = (v[i] = hexDigit(h[i])) >= 0;
        if (ok)
            return {float(v[0] * 16 + v[1]) / 255, float(v[2] * 16 + v[3]) / 255,
                    float(v[4] * 16 + v[5]) / 255, 1};
    }
    // With no usable fill, a dark blue stands in.
    return {0.1f, 0.12f, 0.18f, 1};
}

double since(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

} // namespace

Drawings::Drawings(std::string artDirectory, std::string cacheDirectory)
    : directory_(std::move(artDirectory)), cache_(std::move(cacheDirectory)) {}

// Looks in the map, then reads the file without the lock, so that a slow disk does not hold up
// other callers. A failed read is remembered as well: the same name gives the same error from then
// on, without another try.
std::shared_ptr<const DrawingSource> Drawings::source(const std::string& name) {
    {
        std::lock_guard lock(mutex_);
        if (auto it = sources_.find(name); it != sources_.end()) return it->second;
    }
    auto s = std::make_shared<DrawingSource>();
    std::string path = directory_ + "/" + name + ".svg";
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        s->error = path + ": cannot read the drawing";
    } else {
        std::ostringstream text;
        text << in.rdbuf();
        s->svg = text.str();
        s->hash = fnv1a(s->svg);
        s->flat = firstFill(s->svg);
        s->ok = true;
    }
    std::lock_guard lock(mutex_);
    // Two threads may both have read the same file by now. emplace keeps the entry that came
    // first, and both callers get that one.
    return sources_.emplace(name, std::move(s)).first->second;
}

namespace {

// A cached raster: "TRMR", width, height, opaque (32-bit words), then the RGBA bytes deflated.
constexpr char kCacheMagic[4] = {'T', 'R', 'M', 'R'};

// Content and size are both in the name, so an edited drawing simply misses its old files. A 640
// by 480 raster is the 16 hex digits of the hash followed by "-640x480.raster".
std::string cacheName(std::uint64_t hash, const DrawingSize& size) {
    char name[64];
    std::snprintf(name, sizeof name, "%016llx-%dx%d.raster", static_cast<unsigned long long>(hash),
                  size.width, size.height);
    return name;
}

} // namespace

// Returns null for anything but a complete, matching file, and the caller then draws the picture
// anew.
std::shared_ptr<Raster> Drawings::readCache(const std::string& path, const DrawingSize& size) const {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::uint32_t head[3];
    // 16 bytes of header: 4 of magic and three words of 4. The size is tested first so that the
    // copies below stay inside the data.
    if (data.size() < 16 || std::memcmp(data.data(), kCacheMagic, 4) != 0) return nullptr;
    std::memcpy(head, data.data() + 4, sizeof head);
    if (int(head[0]) != size.width || int(head[1]) != size.height) return nullptr;
    auto r = std::make_shared<Raster>();
    r->width = size.width;
    r->height = size.height;
    r->opaque = head[2] != 0;
    r->format = SDL_PIXELFORMAT_RGBA32;
    r->rgba.resize(std::size_t(size.width) * std::size_t(size.height) * 4);
    // On entry the room in the buffer, on return the bytes written. A stream that unpacks to fewer
    // bytes than the picture needs is refused too.
    uLongf length = uLongf(r->rgba.size());
    if (uncompress(r->rgba.data(), &length, reinterpret_cast<const Bytef*>(data.data() + 16),
                   uLong(data.size() - 16)) != Z_OK ||
        length != r->rgba.size())
        return nullptr; // a damaged file is made again
    return r;
}

// Failures are silent here: the caller already has its raster, and a missing file only costs a
// later run the time to draw it.
void Drawings::writeCache(const std::string& path, const Raster& raster) const {
    std::error_code ec;
    std::filesystem::create_directories(cache_, ec);
    // The worst-case size for deflated data. compress2 replaces it with the real one, to which the
    // buffer is cut before writing.
    uLongf packed = compressBound(uLong(raster.rgba.size()));
    std::string data(16 + packed, '\0');
    std::uint32_t head[3] = {std::uint32_t(raster.width), std::uint32_t(raster.height),
                             raster.opaque ? 1u : 0u};
    std::memcpy(data.data(), kCacheMagic, 4);
    std::memcpy(data.data() + 4, head, sizeof head);
    // The fastest level: the cache is there to save time.
    if (compress2(reinterpret_cast<Bytef*>(data.data() + 16), &packed, raster.rgba.data(),
                  uLong(raster.rgba.size()), 1) != Z_OK)
        return;
    data.resize(16 + packed);
    // A fresh name, then a rename: a reader never sees half a file, and two runs never write one file.
    std::string temp = path + ".tmp" + std::to_string(::getpid()) + "-" +
                       std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id()));
    {
        // The stream lives in its own block so that it is flushed and closed before the rename.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out.write(data.data(), std::streamsize(data.size()))) {
            std::filesystem::remove(temp, ec);
            return;
        }
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) std::filesystem::remove(temp, ec);
}

// Must be called without mutex_ held: source(), the failure path and the counters each lock it,
// and it is not recursive. Drawing itself runs unlocked, so several threads can rasterise at once.
std::shared_ptr<Raster> Drawings::rasterise(const DrawingSize& size, std::string& why) {
    auto src = source(size.name);
    auto fail = [&](std::string what) {
        why = std::move(what);
        std::lock_guard lock(mutex_);
        ++counters_.failed;
        return nullptr;
    };
    if (!src->ok) return fail(src->error);
    if (size.width < 1 || size.height < 1) return fail(size.name + ": no pixels to draw");
    auto started = std::chrono::steady_clock::now();
    // An empty path stands for no disk cache and skips both the read and the write below.
    const std::string cached = cache_.empty() ? "" : cache_ + "/" + cacheName(src->hash, size);
    if (!cached.empty())
        if (auto r = readCache(cached, size)) {
            std::lock_guard lock(mutex_);
            ++counters_.fromDisk;
            counters_.diskSeconds += since(started);
            return r;
        }
    SDL_RWops* rw = SDL_RWFromConstMem(src->svg.data(), int(src->svg.size()));
    // The loader keeps the drawing's aspect and the viewBox has the rectangle's. Sized by its longer
    // side, at most a pixel of rounding is left over on the shorter one, which the copy below fills from
    // the edge; fitted into both, a strip 13 times as wide as high would lose a pixel of its height and
    // 13 of its width.
    const bool wide = size.width >= size.height;
    SDL_Surface* drawn =
        rw ? IMG_LoadSizedSVG_RW(rw, wide ? size.width : 0, wide ? 0 : size.height) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!drawn) return fail(size.name + ": " + IMG_GetError());
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(drawn);
    if (!rgba) return fail(size.name + ": " + SDL_GetError());
    auto r = std::make_shared<Raster>();
    r->width = size.width;
    r->height = size.height;
    r->rgba.resize(std::size_t(size.width) * std::size_t(size.height) * 4);
    const auto* from = static_cast<const std::uint8_t*>(rgba->pixels);
    bool opaque = true;
    for (int y = 0; y < size.height; ++y) {
        // Rows past the end of the surface repeat its last one: with 99 rows drawn for a height of
        // 100, y = 99 reads row 98. Steps go by pitch, since a surface's rows may be padded, while
        // the raster's rows are packed.
        const std::uint8_t* row = from + std::size_t(std::min(y, rgba->h - 1)) * std::size_t(rgba->pitch);
        std::uint8_t* to = r->rgba.data() + std::size_t(y) * std::size_t(size.width) * 4;
        const int w = std::min(size.width, rgba->w);
        std::memcpy(to, row, std::size_t(w) * 4);
        // Columns the surface lacks repeat the row's last pixel.
        for (int x = w; x < size.width; ++x) std::memcpy(to + x * 4, row + (w - 1) * 4, 4);
        // Once one pixel is found with alpha below 255, the remaining scans are skipped.
        for (int x = 0; x < size.width && opaque; ++x) opaque = to[x * 4 + 3] == 255;
    }
    SDL_FreeSurface(rgba);
    r->opaque = opaque;
    r->format = SDL_PIXELFORMAT_RGBA32;
    // Written as RGBA32, before the worker converts the raster: readCache labels what it loads
    // with that format.
    if (!cached.empty()) writeCache(cached, *r);
    std::lock_guard lock(mutex_);
    ++counters_.rasterised;
    counters_.rasteriseSeconds += since(started);
    return r;
}

Drawings::Counters Drawings::counters() const {
    std::lock_guard lock(mutex_);
    return counters_;
}

std::string defaultArtCacheDirectory() {
    if (const char* x = std::getenv("XDG_CACHE_HOME"); x && *x) return std::string(x) + "/terminus";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.cache/terminus";
    return "";
}

// A see-through drawing on a target without alpha, such as RGB888, gets ARGB8888; an opaque one
// there gets RGB888 itself.
std::uint32_t textureFormat(bool opaque, std::uint32_t targetFormat) {
    return opaque || SDL_ISPIXELFORMAT_ALPHA(targetFormat) ? targetFormat
                                                           : std::uint32_t(SDL_PIXELFORMAT_ARGB8888);
}

// Works only between formats of 4 bytes a pixel, as the buffer size and both pitches assume. If
// SDL refuses the conversion, pixels and format both stay as they were, so they still agree.
void convertRaster(Raster& raster, std::uint32_t format) {
    if (raster.format == format || raster.rgba.empty()) return;
    std::vector<std::uint8_t> to(raster.rgba.size());
    if (SDL_ConvertPixels(raster.width, raster.height, raster.format, raster.rgba.data(), raster.width * 4,
                          format, to.data(), raster.width * 4) != 0)
        return;
    raster.rgba = std::move(to);
    raster.format = format;
}

// --- The worker -----------------------------------------------------------------------------------

ArtWorker::ArtWorker(Drawings& drawings, std::uint32_t targetFormat)
    : drawings_(drawings), targetFormat_(targetFormat), thread_([this] { run(); }) {}

// Waits for a drawing in progress to finish; those still queued are not made. stop_ is set under
// the lock so that the worker cannot miss it between testing its condition and going to sleep.
ArtWorker::~ArtWorker() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

// A size is in pending_ from here until its raster enters done_, which is how repeats are
// recognised. With A and B queued ahead, asking for B now leaves A in ahead_ and puts B in now_,
// while pending_ keeps both.
void ArtWorker::request(const DrawingSize& size, bool now) {
    {
        std::lock_guard lock(mutex_);
        if (done_.contains(size)) return;
        if (pending_.contains(size)) {
            // Wanted now what was asked ahead: it moves to the front.
            if (!now) return;
            auto it = std::find(ahead_.begin(), ahead_.end(), size);
            // Pending but not in ahead_: it is already in now_ or being made, so there is nothing
            // to move.
            if (it == ahead_.end()) return;
            ahead_.erase(it);
            now_.push_back(size);
        } else {
            pending_.insert(size);
            (now ? now_ : ahead_).push_back(size);
        }
    }
    wake_.notify_one();
}

// Taking removes the entry, so a later request for the same size makes it again.
std::shared_ptr<Raster> ArtWorker::take(const DrawingSize& size) {
    std::lock_guard lock(mutex_);
    auto it = done_.find(size);
    if (it == done_.end()) return nullptr;
    auto r = std::move(it->second);
    done_.erase(it);
    return r;
}

void ArtWorker::dropAhead() {
    std::lock_guard lock(mutex_);
    // Without this, request() would go on treating the dropped sizes as queued and ignore them.
    for (const DrawingSize& s : ahead_) pending_.erase(s);
    ahead_.clear();
}

// A drawing being made has left its queue, hence busy_. Finished rasters may still be waiting in
// done_.
bool ArtWorker::idle() {
    std::lock_guard lock(mutex_);
    return now_.empty() && ahead_.empty() && !busy_;
}

void ArtWorker::run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stop_ || !now_.empty() || !ahead_.empty(); });
        if (stop_) return;
        // Chosen afresh for each drawing, so an urgent request waits for at most the one in
        // progress.
        std::deque<DrawingSize>& queue = !now_.empty() ? now_ : ahead_;
        DrawingSize size = std::move(queue.front());
        queue.pop_front();
        busy_ = true;
        // Released while drawing, so the main thread can go on requesting and taking.
        lock.unlock();
        std::string why;
        auto raster = drawings_.rasterise(size, why);
        if (raster)
            convertRaster(*raster, textureFormat(raster->opaque, targetFormat_));
        else
            raster = std::make_shared<Raster>(); // told as a failure: drawn flat from then on
        lock.lock();
        busy_ = false;
        // Leaves pending_ and enters done_ under one lock, so request() finds the size in one or
        // the other and does not queue it twice.
        pending_.erase(size);
        if (!why.empty()) errors_.push_back(why);
        done_[size] = std::move(raster);
    }
}

std::vector<std::string> ArtWorker::takeErrors() {
    std::lock_guard lock(mutex_);
    return std::exchange(errors_, {});
}

} // namespace terminus
