#pragma once

#include <memory>
#include <string>
#include <vector>

#include "art.hpp"
#include "platform/draw_list.hpp"
#include "png.hpp"
#include "sdl_draw.hpp"

namespace terminus {

class Game;

// What the game's screen shows, as one draw list: the scene with the memo sheet and the video picture in
// their places, the hot spots when asked for, and the adverts over everything.
class GameView {
public:
    explicit GameView(Game& game);
    // `adverts` null: the adverts as a fresh overlay sees them (a full-screen one with its countdown full).
    DrawList frame(const AdvertOverlay* adverts, bool hotSpots);
    // The drawings of the views one step away, at the sizes they would be drawn on an output `scale`
    // times the game's screen.
    std::vector<DrawingSize> ahead(float scale) const;

private:
    Game& game_;
    Texture video_{192, 108};
    double paintedTime_ = -1;
};

// Draws into memory with SDL's software renderer: no display is needed. It keeps its renderer and its
// textures from one picture to the next, so that a script's shots rasterise each drawing once. A picture
// is not a frame: it shows every drawing finished.
class OffscreenCamera {
public:
    // `drawings` null: drawings show as their objects' flat colours.
    OffscreenCamera(Fonts& fonts, Drawings* drawings);
    ~OffscreenCamera();
    OffscreenCamera(const OffscreenCamera&) = delete;
    OffscreenCamera& operator=(const OffscreenCamera&) = delete;

    // Returns "" or what went wrong.
    std::string shoot(const DrawList& list, ScreenSize screen, Image& out);
    SdlDraw* draw() { return draw_.get(); }

private:
    Fonts& fonts_;
    Drawings* drawings_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlDraw> draw_;
};

// One picture with a camera of its own.
std::string renderOffscreen(const DrawList& list, ScreenSize screen, Fonts& fonts, Image& out,
                            Drawings* drawings = nullptr);

// The game's screen now, as the window would show it, into a PNG file; returns "" or what went wrong.
std::string shootGame(Game& game, OffscreenCamera& camera, const std::string& path);

} // namespace terminus
