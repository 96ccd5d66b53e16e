#pragma once

#include <SDL.h>
#include <SDL_ttf.h>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

#include "platform/draw_list.hpp"

namespace terminus {

// Debian's fonts-dejavu-core puts the font here.
inline constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The font path: the one given, else $TERMINUS_FONT, else the DejaVu font.
std::string chooseFont(const std::string& given);

// One font file at every pixel size asked for.
class Fonts {
public:
    // Opens the file once to check it; error() says why it cannot be used.
    explicit Fonts(std::string path);
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    TTF_Font* get(int pixels);

private:
    std::string path_, error_;
    bool ttf_ = false;
    std::map<int, TTF_Font*> sizes_;
};

// Where the game's screen sits in the target: the game's pixel (x, y) lands on
// (left + x * scale, top + y * scale), and nothing is drawn outside width x height.
struct Viewport {
    float left = 0, top = 0, scale = 1;
    int width = 0, height = 0;
};

// Turns draw lists into pixels on one SDL renderer, window or offscreen. Text and pictures are kept as
// textures between frames; text nobody drew for a while is let go.
class SdlDraw {
public:
    SdlDraw(SDL_Renderer* renderer, Fonts& fonts) : renderer_(renderer), fonts_(fonts) {}
    ~SdlDraw();
    SdlDraw(const SdlDraw&) = delete;
    SdlDraw& operator=(const SdlDraw&) = delete;

    void draw(const DrawList& list, const Viewport& viewport);
    // Ends a frame: forgets the text that has not been drawn for a few seconds.
    void endFrame();

private:
    struct Text {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::uint64_t lastUsed = 0;
    };
    struct Picture {
        SDL_Texture* texture = nullptr;
        std::uint64_t uploads = ~std::uint64_t(0);
        int width = 0, height = 0;
    };
    const Text* text(const DrawCommand& c, int pixels, int wrap);
    SDL_Texture* picture(const Texture& t);

    SDL_Renderer* renderer_;
    Fonts& fonts_;
    std::unordered_map<std::string, Text> texts_;
    std::unordered_map<const Texture*, Picture> pictures_;
    std::uint64_t frame_ = 0;
};

} // namespace terminus
