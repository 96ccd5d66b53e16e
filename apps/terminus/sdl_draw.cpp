/*
 * Plays a draw list onto an SDL renderer and keeps the costly results: fonts by pixel size, label
 * textures by text, size, wrap and colour, game pictures by their Texture object, and rasters of
 * drawings by name and size. Drawing fills these caches on demand. With a worker, rasters arrive
 * over several frames, and a raster of another size or a flat colour stands in meanwhile. endFrame
 * must follow every frame, because it advances the frame number that cache ages are measured by
 * and renews the upload allowance.
 */
#include "sdl_draw.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <vector>

namespace terminus {

// The first choice wins: the given path, then a non-empty TERMINUS_FONT, then the signage face if
// it can be opened, then the default. Only the signage face is tried here; a bad path from
// elsewhere shows when Fonts opens it.
std::string chooseFont(const std::string& given) {
    if (!given.empty()) return given;
    if (const char* env = std::getenv("TERMINUS_FONT"); env && *env) return env;
    if (FILE* f = std::fopen(kSignageFont, "rb")) {
        std::fclose(f);
        return kSignageFont;
    }
    return kDefaultFont;
}

Fonts::Fonts(std::string path) : path_(std::move(path)) {
    if (TTF_Init() != 0) {
        error_ = std::string("cannot start the text renderer: ") + TTF_GetError();
        return;
    }
    ttf_ = true;
    // Opening one size right away puts a bad path into error_ before any label is drawn. The font
    // stays in the cache.
    if (!get(40))
        error_ = "cannot open the font " + path_ + " (" + TTF_GetError() +
                 "); install Debian's fonts-allerta and fonts-dejavu-core, or name a font with --font FILE "
                 "or TERMINUS_FONT";
}

Fonts::~Fonts() {
    // Fonts have to be closed before TTF_Quit, which runs only if TTF_Init succeeded.
    for (auto& [size, font] : sizes_) TTF_CloseFont(font);
    for (auto& [size, font] : fallback_) TTF_CloseFont(font);
    if (ttf_) TTF_Quit();
}

TTF_Font* Fonts::open(std::map<int, TTF_Font*>& sizes, const std::string& path, int pixels) {
    if (!ttf_ || pixels < 1) return nullptr;
    if (auto it = sizes.find(pixels); it != sizes.end()) return it->second;
    // SDL_ttf counts sizes in points at 72 dots an inch: a point is a pixel.
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixels);
    // A failure is not remembered, so the next request for this size tries the file again.
    if (!font) return nullptr;
    TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_CENTER);
    sizes[pixels] = font;
    return font;
}

TTF_Font* Fonts::get(int pixels) {
    return open(sizes_, path_, pixels);
}

// Chooses one font for the whole label: a single character missing from the main font moves all of
// it to the default font, so a label never mixes two faces.
TTF_Font* Fonts::get(int pixels, const std::string& text) {
    TTF_Font* font = get(pixels);
    if (!font || path_ == kDefaultFont) return font;
    // UTF-8 decoded just far enough to ask the font for each character.
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        int n = c < 0x80 ? 1 : c < 0xe0 ? 2 : c < 0xf0 ? 3 : 4;
        // The mask strips the length bits from the lead byte. For é, the bytes c3 a9: n is 2, c3 &
        // 1f gives 3, and 3 << 6 | 29 gives e9. The loop below stops at the end of a text that is
        // cut short.
        Uint32 cp = n == 1 ? c : c & (0x7f >> n);
        for (int k = 1; k < n && i + size_t(k) < text.size(); ++k)
            cp = cp << 6 | (text[i + size_t(k)] & 0x3f);
        i += size_t(n);
        // Control characters such as a line break have no glyph and must not force the fallback.
        if (cp >= 0x20 && !TTF_GlyphIsProvided32(font, cp)) {
            TTF_Font* fallback = open(fallback_, kDefaultFont, pixels);
            return fallback ? fallback : font;
        }
    }
    return font;
}

SdlDraw::~SdlDraw() {
    // The textures belong to the renderer, so this object has to be destroyed before it.
    for (auto& [key, t] : texts_) SDL_DestroyTexture(t.texture);
    for (auto& [key, p] : pictures_) SDL_DestroyTexture(p.texture);
    for (auto& [key, a] : art_) SDL_DestroyTexture(a.texture);
}

namespace {

// Out-of-range values are clamped before rounding; 0.5 gives 127.5 and so 128.
Uint8 byte(float v) {
    return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

// Game units to output pixels: with left 20 and scale 0.5, x 100 lands at 70.
SDL_FRect place(const Rect& r, const Viewport& v) {
    return {v.left + r.x * v.scale, v.top + r.y * v.scale, r.w * v.scale, r.h * v.scale};
}

void fillRect(SDL_Renderer* renderer, const SDL_FRect& r, const Color& c) {
    Uint8 alpha = byte(c.a);
    // An opaque fill needs no blending, and the software renderer blends many times slower.
    SDL_SetRenderDrawBlendMode(renderer, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, byte(c.r), byte(c.g), byte(c.b), alpha);
    SDL_RenderFillRectF(renderer, &r);
}

} // namespace

const SdlDraw::Text* SdlDraw::text(const DrawCommand& c, int pixels, int wrap) {
    // Alpha is applied when drawing, so a fading label keeps its texture.
    std::string key = c.text;
    // The separator keeps a label that ends in digits apart from the size that follows it in the
    // key.
    key += '\x1f';
    key += std::to_string(pixels) + ',' + std::to_string(wrap) + ',' + std::to_string(byte(c.color.r)) + ',' +
           std::to_string(byte(c.color.g)) + ',' + std::to_string(byte(c.color.b));
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        TTF_Font* font = fonts_.get(pixels, c.text);
        if (!font) return nullptr;
        SDL_Color colour{byte(c.color.r), byte(c.color.g), byte(c.color.b), 255};
        const std::string shown(drawableText(c.text));
        // A wrap of 0 breaks the text only at its own line breaks.
        SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, shown.c_str(), colour, Uint32(wrap));
        if (!s) return nullptr;
        Text t;
        t.texture = SDL_CreateTextureFromSurface(renderer_, s);
        t.width = s->w;
        t.height = s->h;
        SDL_FreeSurface(s);
        if (!t.texture) return nullptr;
        SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
        it = texts_.emplace(std::move(key), t).first;
    }
    it->second.lastUsed = frame_;
    return &it->second;
}

SDL_Texture* SdlDraw::picture(const Texture& t) {
    Picture& p = pictures_[&t];
    // A texture that changed size cannot be updated in place, so its entry starts over and is
    // uploaded in full.
    if (p.texture && (p.width != t.width() || p.height != t.height())) {
        SDL_DestroyTexture(p.texture);
        p = Picture{};
    }
    if (!p.texture) {
        // Texture pixels are 0xRRGGBBAA words: SDL's RGBA8888.
        p.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_STREAMING,
                                      t.width(), t.height());
        if (!p.texture) return nullptr;
        p.width = t.width();
        p.height = t.height();
        SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(p.texture, SDL_ScaleModeLinear);
    }
    // Pixels are copied only when the upload count has moved on; an unchanged picture costs no
    // more than its copy to the screen.
    if (p.uploads != t.uploads()) {
        SDL_UpdateTexture(p.texture, nullptr, t.pixels().data(), t.width() * 4);
        p.uploads = t.uploads();
    }
    return p.texture;
}

void SdlDraw::draw(const DrawList& list, const Viewport& v) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // Keeps commands that reach past the game's area from painting the rest of the window. The
    // clip is lifted again at the end.
    SDL_Rect clip{int(std::lround(v.left)), int(std::lround(v.top)), v.width, v.height};
    SDL_RenderSetClipRect(renderer_, &clip);
    for (const DrawCommand& c : list) {
        SDL_FRect r = place(c.rect, v);
        switch (c.kind) {
        case DrawCommand::Kind::Fill: fillRect(renderer_, r, c.color); break;
        case DrawCommand::Kind::Outline: {
            float w = std::max(1.0f, c.lineWidth * v.scale);
            fillRect(renderer_, {r.x, r.y, r.w, w}, c.color);
            fillRect(renderer_, {r.x, r.y + r.h - w, r.w, w}, c.color);
            // The sides lie between the top and bottom bars, so a see-through outline does not
            // blend its corners twice: 100 high with width 3 leaves sides of 94.
            fillRect(renderer_, {r.x, r.y + w, w, r.h - 2 * w}, c.color);
            fillRect(renderer_, {r.x + r.w - w, r.y + w, w, r.h - 2 * w}, c.color);
            break;
        }
        case DrawCommand::Kind::Drawing: drawDrawing(c, r); break;
        case DrawCommand::Kind::Picture: {
            if (!c.texture) break;
            SDL_Texture* t = picture(*c.texture);
            if (!t) break;
            SDL_SetTextureAlphaMod(t, byte(c.color.a));
            // Texture rows count from the bottom.
            SDL_RenderCopyExF(renderer_, t, nullptr, &r, 0, nullptr, SDL_FLIP_VERTICAL);
            break;
        }
        case DrawCommand::Kind::Text: {
            // The size follows the viewport: 48 at scale 0.5 is rendered at 24 pixels. Below 2
            // pixels nothing is drawn.
            int pixels = int(std::lround(c.fontSize * v.scale));
            if (pixels < 2) break;
            const Text* t = text(c, pixels, r.w >= 1 ? int(std::lround(r.w)) : 0);
            if (!t) break;
            SDL_SetTextureAlphaMod(t->texture, byte(c.color.a));
            // Whole pixels keep the glyphs sharp.
            SDL_Rect dst{int(std::lround(r.x + r.w / 2 - float(t->width) / 2)),
                         int(std::lround(r.y + r.h / 2 - float(t->height) / 2)), t->width, t->height};
            SDL_RenderCopy(renderer_, t->texture, nullptr, &dst);
            break;
        }
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

// Converts and uploads a raster and enters it as the most recently used. The size must not be in
// art_ yet, or its old texture and list entry would be lost; drawing() checks that first. Null
// means the texture could not be made, and nothing is cached.
const SdlDraw::Art* SdlDraw::keep(const DrawingSize& size, Raster& raster) {
    // Opaque drawings in the target's own format copy fastest; with alpha, a format that keeps it.
    Uint32 format = textureFormat(raster.opaque, targetFormat_);
    convertRaster(raster, format);
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, raster.format, SDL_TEXTUREACCESS_STATIC, raster.width, raster.height);
    if (!t) return nullptr;
    if (SDL_UpdateTexture(t, nullptr, raster.rgba.data(), raster.width * 4) != 0) {
        SDL_DestroyTexture(t);
        return nullptr;
    }
    ++uploads_;
    Art& a = art_[size];
    a.texture = t;
    a.opaque = raster.opaque;
    a.bytes = raster.bytes();
    a.lastUsed = frame_;
    a.order = artOrder_.insert(artOrder_.end(), size);
    artBytes_ += a.bytes;
    evict();
    // The new entry carries the current frame number, which evict never removes, so this lookup
    // finds it.
    return &art_[size];
}

void SdlDraw::evict() {
    // Never what this frame draws: a cap too small for one screen would otherwise rasterise forever.
    while (artBytes_ > artCap_ && !artOrder_.empty()) {
        auto it = art_.find(artOrder_.front());
        // The list runs from the longest unused to the latest used, so once the front belongs to
        // this frame, so does everything behind it.
        if (it->second.lastUsed == frame_) break;
        SDL_DestroyTexture(it->second.texture);
        artBytes_ -= it->second.bytes;
        artOrder_.pop_front();
        art_.erase(it);
    }
}

const SdlDraw::Art* SdlDraw::drawing(const DrawingSize& size) {
    if (auto it = art_.find(size); it != art_.end()) {
        it->second.lastUsed = frame_;
        artOrder_.splice(artOrder_.end(), artOrder_, it->second.order);
        return &it->second;
    }
    // A size that failed once is not tried again, which also keeps its error from being repeated
    // every frame.
    if (!drawings_ || failed_.contains(size)) return nullptr;
    if (worker_) {
        // A few uploads a frame at most: each is a copy of megabytes.
        constexpr int kUploadsPerFrame = 3;
        // A quarter of the size first: ready in a fraction of the time, to stand in until the rest is.
        DrawingSize small{size.name, std::max(1, size.width / 4), std::max(1, size.height / 4)};
        // Past the allowance the finished raster is left with the worker: of five that are ready,
        // three go up now and two in the next frame.
        if (uploads_ < kUploadsPerFrame)
            if (auto raster = worker_->take(size)) {
                worker_->take(small); // no longer needed
                if (raster->rgba.empty()) {
                    failed_.insert(size);
                    return nullptr;
                }
                return keep(size, *raster);
            }
        // A quarter each way is a sixteenth of the pixels: 1080x1920 is preceded by 270x480.
        if (!art_.contains(small)) {
            if (auto raster = worker_->take(small);
                raster && !raster->rgba.empty() && uploads_ < kUploadsPerFrame)
                keep(small, *raster);
            else
                worker_->request(small, true);
        }
        // Asked for again in each frame that still lacks it. The true marks what the screen needs
        // now; ahead() passes false.
        worker_->request(size, true);
        return nullptr;
    }
    std::string why;
    // Without a worker the drawing is rasterised on the spot, and the frame waits for it.
    auto raster = drawings_->rasterise(size, why);
    if (!raster) {
        std::cerr << "terminus: " << why << "\n";
        failed_.insert(size);
        return nullptr;
    }
    return keep(size, *raster);
}

const SdlDraw::Art* SdlDraw::standIn(const std::string& name) {
    // The largest raster of the drawing there is, also one of a former window size.
    const Art* best = nullptr;
    std::size_t bytes = 0;
    // Entries of one name lie next to each other in the map, so the walk starts at the name's
    // smallest possible size and ends at the next name.
    for (auto it = art_.lower_bound({name, 0, 0}); it != art_.end() && it->first.name == name; ++it)
        if (it->second.bytes > bytes) {
            best = &it->second;
            bytes = it->second.bytes;
        }
    return best;
}

// Does nothing without a worker, since rasterising in advance would hold up the current frame.
void SdlDraw::ahead(const std::vector<DrawingSize>& sizes) {
    if (!worker_) return;
    for (const DrawingSize& s : sizes)
        if (!art_.contains(s) && !failed_.contains(s)) worker_->request(s, false);
}

void SdlDraw::drawDrawing(const DrawCommand& c, const SDL_FRect& r) {
    // Whole pixels, so that the texture is copied one to one; the size alone decides the raster, so that
    // a drawing asked for ahead is the one drawn wherever it lands.
    SDL_Rect dst{int(std::lround(r.x)), int(std::lround(r.y)), int(std::lround(r.w)), int(std::lround(r.h))};
    if (dst.w < 1 || dst.h < 1) return;
    const Art* a = drawing({c.art, dst.w, dst.h});
    // Tries the exact raster, then any other size stretched to fit, then a flat fill. standIns_
    // counts both substitutes.
    if (!a && (a = standIn(c.art))) ++standIns_;
    if (!a) {
        ++standIns_;
        // The drawing's own flat colour is multiplied by the tint, so 0.5 under a tint of 0.5
        // gives 0.25. Without a readable source the command's colour is used as it is.
        Color flat = c.color;
        if (drawings_)
            if (auto src = drawings_->source(c.art); src->ok)
                flat = {src->flat.r * c.color.r, src->flat.g * c.color.g, src->flat.b * c.color.b, c.color.a};
        fillRect(renderer_, r, flat);
        return;
    }
    Uint8 alpha = byte(c.color.a);
    // Modulating and blending each cost the software renderer many times a plain copy: only what fades,
    // is tinted or has see-through parts pays for them.
    SDL_SetTextureBlendMode(a->texture, a->opaque && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // SDL keeps these settings on the texture, and several commands may share one, so they are set
    // anew for every copy.
    SDL_SetTextureColorMod(a->texture, byte(c.color.r), byte(c.color.g), byte(c.color.b));
    SDL_SetTextureAlphaMod(a->texture, alpha);
    SDL_RenderCopy(renderer_, a->texture, nullptr, &dst);
}

void SdlDraw::endFrame() {
    ++frame_;
    uploads_ = 0;
    if (worker_)
        for (const std::string& e : worker_->takeErrors()) std::cerr << "terminus: " << e << "\n";
    constexpr std::uint64_t kKeepFrames = 300;
    // Labels are swept once in 60 frames. At frame 600 one last used at 299 goes, while one used
    // at 300 stays. Rasters are not swept here; evict limits them by bytes.
    if (frame_ % 60 != 0) return;
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace terminus
