#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/math.hpp"

namespace terminus {

// One drawing rasterised at one size: 32-bit pixels in `format` (SDL's RGBA32 as rasterised), row 0 at
// the top.
struct Raster {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    std::uint32_t format = 0;
    bool opaque = false; // every pixel's alpha is 255: it can be copied without blending
    std::size_t bytes() const { return rgba.size(); }
};

// A drawing at a pixel size: what is rasterised, cached and asked for.
struct DrawingSize {
    std::string name;
    int width = 0, height = 0;
    auto operator<=>(const DrawingSize&) const = default;
};

// The SVG file of a drawing, read once.
struct DrawingSource {
    std::string svg;
    std::uint64_t hash = 0; // of the file's bytes: the disk cache's key
    Color flat;             // the fill of its first shape, its background: shown until it is ready
    bool ok = false;
    std::string error;
};

// Rasterises the drawings of assets/art with SDL2_image's SVG loader. Results can be kept on disk,
// keyed by the file's content and the pixel size, so a later run finds them ready. Thread-safe: the
// window's worker and the main thread both call it.
class Drawings {
public:
    // `cacheDirectory` empty: no disk cache.
    explicit Drawings(std::string artDirectory, std::string cacheDirectory = "");
    const std::string& cacheDirectory() const { return cache_; }

    const std::string& directory() const { return directory_; }
    std::shared_ptr<const DrawingSource> source(const std::string& name);
    // Rasterises now on the calling thread (or reads the disk cache); null with `why` on a failure.
    std::shared_ptr<Raster> rasterise(const DrawingSize& size, std::string& why);

    struct Counters {
        int rasterised = 0, fromDisk = 0, failed = 0;
        double rasteriseSeconds = 0, diskSeconds = 0;
    };
    Counters counters() const;

private:
    std::shared_ptr<Raster> readCache(const std::string& path, const DrawingSize& size) const;
    void writeCache(const std::string& path, const Raster& raster) const;

    std::string directory_, cache_;
    mutable std::mutex mutex_;
    std::map<std::string, std::shared_ptr<const DrawingSource>> sources_;
    Counters counters_;
};

// The folder of the disk cache: $XDG_CACHE_HOME/terminus, else ~/.cache/terminus; "" when neither is set.
std::string defaultArtCacheDirectory();

// The pixel format a drawing's texture takes on a target of `targetFormat`: the target's own when it is
// opaque or the target keeps alpha, else one that keeps alpha.
std::uint32_t textureFormat(bool opaque, std::uint32_t targetFormat);

// Turns a raster's pixels into `format`.
void convertRaster(Raster& raster, std::uint32_t format);

// Rasterises drawings on a worker thread, ahead of need: what a frame wants now goes first, what the
// next views will want after it. Finished rasters wait to be taken on the main thread.
class ArtWorker {
public:
    // Rasters come out in the pixel format their textures will have on a target of `targetFormat`.
    ArtWorker(Drawings& drawings, std::uint32_t targetFormat);
    ~ArtWorker();
    ArtWorker(const ArtWorker&) = delete;
    ArtWorker& operator=(const ArtWorker&) = delete;

    // Asks for a drawing at a size; `now` puts it before everything asked ahead. Asking again for one
    // that is queued, being made, or done and not yet taken does nothing more.
    void request(const DrawingSize& size, bool now);
    // A finished raster, once; null when it is not ready. Failures come out as an empty raster.
    std::shared_ptr<Raster> take(const DrawingSize& size);
    // Forgets the requests made ahead of need that have not started (the player moved on).
    void dropAhead();
    bool idle();
    // What failed since the last call, to be told on the main thread.
    std::vector<std::string> takeErrors();

private:
    void run();

    Drawings& drawings_;
    std::uint32_t targetFormat_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<DrawingSize> now_, ahead_;
    std::set<DrawingSize> pending_; // queued or being made
    std::map<DrawingSize, std::shared_ptr<Raster>> done_;
    std::vector<std::string> errors_;
    bool stop_ = false, busy_ = false;
    std::thread thread_;
};

} // namespace terminus
