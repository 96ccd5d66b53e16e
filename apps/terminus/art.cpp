#include "art.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace terminus {

namespace {

std::uint64_t fnv1a(std::string_view s) {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (unsigned char c : s) h = (h ^ c) * 0x100000001b3ULL;
    return h;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The first fill="#rrggbb" of the file: by the art's rules the first shape is the background.
Color firstFill(const std::string& svg) {
    for (size_t at = svg.find("fill=\"#"); at != std::string::npos; at = svg.find("fill=\"#", at + 1)) {
        const char* h = svg.c_str() + at + 7;
        int v[6];
        bool ok = true;
        for (int i = 0; i < 6 && ok; ++i) ok = (v[i] = hexDigit(h[i])) >= 0;
        if (ok)
            return {float(v[0] * 16 + v[1]) / 255, float(v[2] * 16 + v[3]) / 255,
                    float(v[4] * 16 + v[5]) / 255, 1};
    }
    return {0.1f, 0.12f, 0.18f, 1};
}

double since(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

} // namespace

Drawings::Drawings(std::string artDirectory, std::string cacheDirectory)
    : directory_(std::move(artDirectory)), cache_(std::move(cacheDirectory)) {}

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
    return sources_.emplace(name, std::move(s)).first->second;
}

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
    SDL_RWops* rw = SDL_RWFromConstMem(src->svg.data(), int(src->svg.size()));
    // The loader keeps the drawing's aspect; the viewBox has the rectangle's, so at most a pixel of
    // rounding is left over, which the copy below fills from the edge.
    SDL_Surface* drawn = rw ? IMG_LoadSizedSVG_RW(rw, size.width, size.height) : nullptr;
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
        const std::uint8_t* row = from + std::size_t(std::min(y, rgba->h - 1)) * std::size_t(rgba->pitch);
        std::uint8_t* to = r->rgba.data() + std::size_t(y) * std::size_t(size.width) * 4;
        const int w = std::min(size.width, rgba->w);
        std::memcpy(to, row, std::size_t(w) * 4);
        for (int x = w; x < size.width; ++x) std::memcpy(to + x * 4, row + (w - 1) * 4, 4);
        for (int x = 0; x < size.width && opaque; ++x) opaque = to[x * 4 + 3] == 255;
    }
    SDL_FreeSurface(rgba);
    r->opaque = opaque;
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

} // namespace terminus
