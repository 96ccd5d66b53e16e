#pragma once

#include <string>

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

private:
    Game& game_;
    Texture video_{192, 108};
    double paintedTime_ = -1;
};

// Draws into memory with SDL's software renderer: no display is needed.
std::string renderOffscreen(const DrawList& list, ScreenSize screen, Fonts& fonts, Image& out);

// The game's screen now, as the window would show it, into a PNG file; returns "" or what went wrong.
std::string shootGame(Game& game, Fonts& fonts, const std::string& path);

} // namespace terminus
