#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.hpp"
#include "platform/scene.hpp"
#include "platform/services.hpp"

namespace terminus {

// A rectangle in screen pixels, origin top-left, y down.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Rect&) const = default;
    bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + w && p.y <= y + h; }
    bool intersects(const Rect& o) const {
        return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
    }
};

// One thing to draw. Every front end turns the same list into pixels, so what the window shows, what a
// screenshot shows and what a browser will show agree.
struct DrawCommand {
    enum class Kind { Fill, Outline, Text, Picture, Drawing };
    Kind kind = Kind::Fill;
    Rect rect;
    // Fill and outline colour, or the text colour; for a picture only the alpha counts; a drawing is
    // multiplied by it, so that fades and tints work on drawings as on flat colours.
    Color color;
    // Text: UTF-8, '\n' breaks a line; wrapped to the rectangle's width (none when it is 0) and centred in
    // the rectangle both ways.
    std::string text;
    float fontSize = 0; // pixels
    // Picture: stretched over the rectangle, row 0 at the bottom as textures keep their rows.
    const Texture* texture = nullptr;
    // Drawing: the name of assets/art/NAME.svg, stretched over the rectangle.
    std::string art;
    float lineWidth = 0;                 // outline, pixels
    const SceneObject* object = nullptr; // the scene object this comes from, when there is one

    // The browser draws a frame only when its list differs from the last one shown.
    bool operator==(const DrawCommand&) const = default;
};

using DrawList = std::vector<DrawCommand>;

// `text` cut to at most kMaxLabelBytes, at the start of a UTF-8 character. A text renderer may copy the
// whole text onto the stack (SDL_ttf's wrapping does), so no front end hands it a longer one.
std::string_view drawableText(std::string_view text);

// A texture shown in place of an object's flat colour: the memo sheet, the video picture.
struct PictureOverride {
    const SceneObject* object = nullptr;
    const Texture* texture = nullptr;
};

// The scene: each object active in the hierarchy, in tree order, draws its image, as its drawing when it
// has one and else as a filled rectangle (a slider adds its value over the track, and a handle), and then
// its text. Text on an image fades with the image, because the words belong to the picture. Objects
// entirely off screen and fully transparent ones draw nothing. Developer labels are not drawn here.
void drawScene(DrawList& out, const Scene& scene, const ScreenMapping& mapping,
               std::span<const PictureOverride> pictures = {});

// The "show all hot spots" help: an outline around every active collider that takes a tap, and the
// developer label of every object shown, on a dark band at the top of its rectangle. A collider as
// large as most of the screen is a shield over the game, not a place to tap, and is left out.
void drawHotSpots(DrawList& out, const Scene& scene, const ScreenMapping& mapping);

// The drawings a list shows, each once, in the order first drawn.
std::vector<std::string> drawingsIn(const DrawList& list);

// What the simulated advert SDK's adverts show over the game: house adverts for the game's own things,
// marked "Advert", in the loaded banners at the top and the bottom, and a full-screen card with a
// countdown and then a close button. Taps go to the advert while one covers the game.
class AdvertOverlay {
public:
    static constexpr double kInterstitialSeconds = 3;
    static constexpr double kRewardedSeconds = 5;

    explicit AdvertOverlay(AdSdk& sdk) : sdk_(sdk) {}

    // Notes when a full-screen advert came up; call once a frame with the clock's time.
    void update(double now);
    bool coversGame() const { return sdk_.onScreen() != nullptr; }
    // Seconds until the close button appears; 0 when it is there or no advert is up.
    double secondsLeft(double now) const;
    // A tap while an advert covers the game: the close button closes it once the countdown is over.
    // Returns true when the tap belonged to the advert.
    bool tap(Vec2 screenPoint, ScreenSize screen, double now);
    // The back gesture (Escape in the window) while an advert covers the game: its close button once the
    // countdown is over, else nothing, and never the game behind it, which may be showing the hint the
    // advert pays for. Returns true when the gesture belonged to the advert.
    bool back(double now);
    void draw(DrawList& out, ScreenSize screen, double now) const;
    static Rect closeButton(ScreenSize screen);
    // The house advert an advert of the SDK shows (the ART of advert_banner_ART and advert_card_ART),
    // chosen by its id so that it stays the same while it is up.
    static const char* houseAdvert(std::uint32_t advertId);

private:
    AdSdk& sdk_;
    std::uint32_t shownId_ = 0;
    double shownAt_ = 0;
};

// A moving picture for the video screen: a train crossing a platform, the same for the same time, so
// that seeking shows another moment of the clip.
void paintVideoPicture(Texture& picture, double time);

} // namespace terminus
