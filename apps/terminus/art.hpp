#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/math.hpp"

namespace terminus {

// One drawing rasterised at one size: RGBA bytes, row 0 at the top.
struct Raster {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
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
    std::string directory_, cache_;
    mutable std::mutex mutex_;
    std::map<std::string, std::shared_ptr<const DrawingSource>> sources_;
    Counters counters_;
};

// The folder of the disk cache: $XDG_CACHE_HOME/terminus, else ~/.cache/terminus; "" when neither is set.
std::string defaultArtCacheDirectory();

} // namespace terminus
