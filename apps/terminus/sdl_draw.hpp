#pragma once

#include <SDL.h>
#include <SDL_ttf.h>
#include <cstdint>
#include <list>
#include <map>
#include <set>
#include <string>
#include <unordered_map>

#include "art.hpp"
#include "game/font_coverage.hpp"
#include "platform/draw_list.hpp"

namespace terminus {

// The signage face, Allerta (Debian's fonts-allerta), made for signs read at a distance: clear shapes that
// tell 1, l and I apart, legible at the small sizes of a phone. DejaVu Sans (fonts-dejavu-core) stands in
// where Allerta is not installed, and for any label with a character Allerta lacks.
// `terminus check` holds every text to the same two fonts.
inline constexpr const char* kSignageFont = font_coverage::kSignageFont;
inline constexpr const char* kDefaultFont = font_coverage::kFallbackFont;

// The font path: the one given, else $TERMINUS_FONT, else the signage face, else the DejaVu font.
std::string chooseFont(const std::string& given);

// One font file at every pixel size asked for, with DejaVu for the characters it lacks.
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
    // The font for this text: the chosen one, or DejaVu when the text has a character it cannot show.
    TTF_Font* get(int pixels, const std::string& text);

private:
    TTF_Font* open(std::map<int, TTF_Font*>& sizes, const std::string& path, int pixels);
    std::string path_, error_;
    bool ttf_ = false;
    std::map<int, TTF_Font*> sizes_, fallback_;
};

// Where the game's screen sits in the target: the game's pixel (x, y) lands on
// (left + x * scale, top + y * scale), and nothing is drawn outside width x height.
struct Viewport {
    float left = 0, top = 0, scale = 1;
    int width = 0, height = 0;
};

// Turns draw lists into pixels on one SDL renderer, window or offscreen. Text, pictures and drawings are
// kept as textures between frames; text nobody drew for a while is let go, and drawings beyond a memory
// cap, the least recently drawn first. Drawings are rasterised at the size they are shown, so that
// drawing them is a copy without scaling, in the target's own pixel format.
class SdlDraw {
public:
    // `drawings` null: drawings show as their object's flat colour. `targetFormat`: the pixel format of
    // what the renderer draws into (a window's or an offscreen surface's).
    SdlDraw(SDL_Renderer* renderer, Fonts& fonts, Drawings* drawings = nullptr,
            Uint32 targetFormat = SDL_PIXELFORMAT_ARGB8888)
        : renderer_(renderer), fonts_(fonts), drawings_(drawings), targetFormat_(targetFormat) {}
    ~SdlDraw();
    SdlDraw(const SdlDraw&) = delete;
    SdlDraw& operator=(const SdlDraw&) = delete;

    void draw(const DrawList& list, const Viewport& viewport);
    // Ends a frame: forgets the text that has not been drawn for a few seconds.
    void endFrame();

    // The drawings' textures: how many, their bytes, and the cap (default 192 MiB) beyond which the least
    // recently drawn go.
    std::size_t artBytes() const { return artBytes_; }
    std::size_t artTextures() const { return art_.size(); }
    void setArtCap(std::size_t bytes) { artCap_ = bytes; }
    // With a worker a frame never waits for a drawing: one not ready is asked for, and drawn meanwhile
    // from a smaller raster of it, or as its flat colour. Without one, drawing rasterises what it needs.
    void setWorker(ArtWorker* worker) { worker_ = worker; }
    // Asks the worker for drawings the next frames may show.
    void ahead(const std::vector<DrawingSize>& sizes);
    // How often, since the start, a frame drew a drawing from a smaller raster or flat.
    int standIns() const { return standIns_; }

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
    struct Art {
        SDL_Texture* texture = nullptr;
        bool opaque = false;
        std::size_t bytes = 0;
        std::uint64_t lastUsed = 0;
        std::list<DrawingSize>::iterator order;
    };
    const Text* text(const DrawCommand& c, int pixels, int wrap);
    SDL_Texture* picture(const Texture& t);
    // The texture of a drawing at a size, rasterised now when it has none.
    const Art* drawing(const DrawingSize& size);
    const Art* keep(const DrawingSize& size, Raster& raster);
    const Art* standIn(const std::string& name);
    void drawDrawing(const DrawCommand& c, const SDL_FRect& r);
    void evict();

    SDL_Renderer* renderer_;
    Fonts& fonts_;
    std::unordered_map<std::string, Text> texts_;
    std::unordered_map<const Texture*, Picture> pictures_;
    Drawings* drawings_;
    Uint32 targetFormat_;
    ArtWorker* worker_ = nullptr;
    int uploads_ = 0, standIns_ = 0; // uploads this frame
    std::map<DrawingSize, Art> art_;
    std::list<DrawingSize> artOrder_; // least recently drawn first
    std::set<DrawingSize> failed_;    // told once, then drawn flat
    std::size_t artBytes_ = 0, artCap_ = std::size_t(192) << 20;
    std::uint64_t frame_ = 0;
};

} // namespace terminus
