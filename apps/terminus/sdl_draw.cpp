#include "sdl_draw.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace terminus {

std::string chooseFont(const std::string& given) {
    if (!given.empty()) return given;
    if (const char* env = std::getenv("TERMINUS_FONT"); env && *env) return env;
    return kDefaultFont;
}

Fonts::Fonts(std::string path) : path_(std::move(path)) {
    if (TTF_Init() != 0) {
        error_ = std::string("cannot start the text renderer: ") + TTF_GetError();
        return;
    }
    ttf_ = true;
    if (!get(40))
        error_ = "cannot open the font " + path_ + " (" + TTF_GetError() +
                 "); install Debian's fonts-dejavu-core, or name a font with --font FILE or TERMINUS_FONT";
}

Fonts::~Fonts() {
    for (auto& [size, font] : sizes_) TTF_CloseFont(font);
    if (ttf_) TTF_Quit();
}

TTF_Font* Fonts::get(int pixels) {
    if (!ttf_ || pixels < 1) return nullptr;
    if (auto it = sizes_.find(pixels); it != sizes_.end()) return it->second;
    // SDL_ttf counts sizes in points at 72 dots an inch: a point is a pixel.
    TTF_Font* font = TTF_OpenFont(path_.c_str(), pixels);
    if (!font) return nullptr;
    TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_CENTER);
    sizes_[pixels] = font;
    return font;
}

SdlDraw::~SdlDraw() {
    for (auto& [key, t] : texts_) SDL_DestroyTexture(t.texture);
    for (auto& [key, p] : pictures_) SDL_DestroyTexture(p.texture);
}

namespace {

Uint8 byte(float v) {
    return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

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
    key += '\x1f';
    key += std::to_string(pixels) + ',' + std::to_string(wrap) + ',' + std::to_string(byte(c.color.r)) + ',' +
           std::to_string(byte(c.color.g)) + ',' + std::to_string(byte(c.color.b));
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        TTF_Font* font = fonts_.get(pixels);
        if (!font) return nullptr;
        SDL_Color colour{byte(c.color.r), byte(c.color.g), byte(c.color.b), 255};
        const std::string shown(drawableText(c.text));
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
    if (p.uploads != t.uploads()) {
        SDL_UpdateTexture(p.texture, nullptr, t.pixels().data(), t.width() * 4);
        p.uploads = t.uploads();
    }
    return p.texture;
}

void SdlDraw::draw(const DrawList& list, const Viewport& v) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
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
            fillRect(renderer_, {r.x, r.y + w, w, r.h - 2 * w}, c.color);
            fillRect(renderer_, {r.x + r.w - w, r.y + w, w, r.h - 2 * w}, c.color);
            break;
        }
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

void SdlDraw::endFrame() {
    ++frame_;
    constexpr std::uint64_t kKeepFrames = 300;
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
