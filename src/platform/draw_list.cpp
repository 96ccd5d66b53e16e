#include "platform/draw_list.hpp"

#include <algorithm>
#include <cmath>

namespace terminus {

namespace {

// An object still to be visited, with the world position and total scale that its parent passes
// down.
struct Visit {
    const SceneObject* o;
    Vec3 parentWorld;
    float parentScale;
    int window; // index into the windows met on the way down, or -1
};

// Calls `f(object, rect, pixelsPerUnit)` for every object active in the hierarchy, in tree order, except
// what a window leaves out. Positions are summed on the way down, as the hit test does, rather than
// walking the parents of every object.
template <typename F> void forEachActive(const Scene& scene, const ScreenMapping& mapping, F&& f) {
    struct Window {
        Vec2 centre, half;
    };
    std::vector<Visit> stack;
    // Entries are only added, so an index in a Visit stays good when the vector moves its storage,
    // as a pointer would not.
    std::vector<Window> windows;
    const auto& all = scene.objects();
    // The stack gives back the last one pushed, so roots, and children below, are pushed in
    // reverse to come out in tree order.
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (!(*it)->parent()) stack.push_back({*it, {}, 1.0f, -1});
    float ppc = mapping.pixelsPerCanvasUnit();
    while (!stack.empty()) {
        Visit v = stack.back();
        stack.pop_back();
        const SceneObject& o = *v.o;
        // Skipping here also skips everything below, because the children have not been pushed
        // yet.
        if (!o.activeSelf()) continue;
        Vec3 world = o.parent() ? v.parentWorld + o.localPosition() * v.parentScale : o.localPosition();
        float scale = v.parentScale * o.scale();
        Vec2 c = mapping.worldToScreen(world);
        // Inside a Canvas of scale kWorldPerCanvasUnit, with 0.5 pixels a canvas unit, a child of
        // scale 2 gets k = 1. A negative scale makes k negative, hence the fabs for the size.
        float k = scale / kWorldPerCanvasUnit * ppc;
        float w = std::fabs(o.size().x * k), h = std::fabs(o.size().y * k);
        if (v.window >= 0) {
            const Window& in = windows[size_t(v.window)];
            // An object outside its window is dropped with its whole subtree.
            if (!SceneObject::insideWindow(c, {w / 2, h / 2}, in.centre, in.half)) continue;
        }
        f(o, Rect{c.x - w / 2, c.y - h / 2, w, h}, k);
        // A window limits its descendants, not itself. A nested window replaces the outer one for
        // what lies below it, so only the nearest is tested.
        int window = v.window;
        if (o.isWindow()) {
            windows.push_back({c, {w / 2, h / 2}});
            window = int(windows.size()) - 1;
        }
        const auto& kids = o.children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back({*it, world, scale, window});
    }
}

Rect screenRect(const ScreenMapping& mapping) {
    return {0, 0, float(mapping.screen().width), float(mapping.screen().height)};
}

DrawCommand fill(Rect r, Color c) {
    DrawCommand d;
    d.kind = DrawCommand::Kind::Fill;
    d.rect = r;
    d.color = c;
    return d;
}

DrawCommand outline(Rect r, Color c, float width) {
    DrawCommand d;
    d.kind = DrawCommand::Kind::Outline;
    d.rect = r;
    d.color = c;
    d.lineWidth = width;
    return d;
}

DrawCommand label(Rect r, std::string text, float size, Color c) {
    DrawCommand d;
    d.kind = DrawCommand::Kind::Text;
    d.rect = r;
    d.text = std::move(text);
    d.fontSize = size;
    d.color = c;
    return d;
}

// Takes 0xRRGGBB: 0xf0b040 becomes 240/255, 176/255 and 64/255, with alpha given apart.
Color hex(std::uint32_t rgb, float a = 1) {
    return {float((rgb >> 16) & 0xff) / 255.0f, float((rgb >> 8) & 0xff) / 255.0f, float(rgb & 0xff) / 255.0f,
            a};
}

// A slider over its track: the track up to its value in a lighter shade, and a handle at the value.
void drawSlider(DrawList& out, const SceneObject& o, Rect r) {
    // The caller must have checked that the object has a slider. The fraction below is 0.4 for a
    // value of 4 from 0 to 10, and 0 when min equals max, which avoids dividing by zero.
    const SliderState& s = *o.slider();
    float u = s.max > s.min ? std::clamp((s.value - s.min) / (s.max - s.min), 0.0f, 1.0f) : 0;
    Color c = o.color();
    out.push_back(fill({r.x, r.y + r.h * 0.3f, r.w * u, r.h * 0.4f}, lerp(c, {1, 1, 1, c.a}, 0.5f)));
    out.back().object = &o;
    // The handle is centred on the value, so at either end half of it reaches past the track.
    out.push_back(fill({r.x + r.w * u - r.h * 0.15f, r.y, r.h * 0.3f, r.h}, {0.95f, 0.95f, 0.95f, c.a}));
    out.back().object = &o;
}

// A slider whose drawing is its track: the played part in sodium amber along the middle fifth of the
// track's height, and a cream handle in the ink line at the value, in the palette of docs/art.md.
void drawSliderOverDrawing(DrawList& out, const SceneObject& o, Rect r, float pixelsPerUnit) {
    const SliderState& s = *o.slider();
    float u = s.max > s.min ? std::clamp((s.value - s.min) / (s.max - s.min), 0.0f, 1.0f) : 0;
    float a = o.color().a;
    out.push_back(fill({r.x, r.y + r.h * 0.4f, r.w * u, r.h * 0.2f}, hex(0xf0b040, a)));
    out.back().object = &o;
    Rect handle{r.x + r.w * u - r.h * 0.15f, r.y, r.h * 0.3f, r.h};
    out.push_back(fill(handle, hex(0xe8dcc0, a)));
    out.back().object = &o;
    // Six canvas units wide at scale 1, but at least one pixel.
    out.push_back(outline(handle, hex(0x0d1220, a), std::max(1.0f, 6 * pixelsPerUnit)));
    out.back().object = &o;
}

} // namespace

std::string_view drawableText(std::string_view text) {
    if (text.size() <= kMaxLabelBytes) return text;
    // text[end] is the first byte to be cut off. If it continues a character, stepping back to
    // that character's first byte drops it whole: a two-byte letter astride the limit leaves one
    // byte less than the limit.
    std::size_t end = kMaxLabelBytes;
    // Continuation bytes are 10xxxxxx.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xc0) == 0x80) --end;
    return text.substr(0, end);
}

void drawScene(DrawList& out, const Scene& scene, const ScreenMapping& mapping,
               std::span<const PictureOverride> pictures) {
    const Rect screen = screenRect(mapping);
    forEachActive(scene, mapping, [&](const SceneObject& o, Rect r, float k) {
        // The picture's alpha also fades the object's text; without a picture only the text
        // colour's own alpha counts.
        float alpha = o.hasImage() ? o.color().a : 1.0f;
        if (o.hasImage() && r.intersects(screen)) {
            // The last override for an object wins, and a null texture there leaves the object to
            // its drawing or plain colour.
            const Texture* texture = nullptr;
            for (const auto& p : pictures)
                if (p.object == &o) texture = p.texture;
            if (texture) {
                DrawCommand d;
                d.kind = DrawCommand::Kind::Picture;
                d.rect = r;
                d.color = o.color();
                d.texture = texture;
                d.object = &o;
                if (alpha > 0) out.push_back(d);
            } else if (alpha > 0 && !o.art().empty()) {
                DrawCommand d;
                d.kind = DrawCommand::Kind::Drawing;
                d.rect = r;
                d.color = o.color();
                d.art = o.art();
                d.object = &o;
                out.push_back(std::move(d));
                if (o.slider()) drawSliderOverDrawing(out, o, r, k);
            } else if (alpha > 0) {
                out.push_back(fill(r, o.color()));
                out.back().object = &o;
                if (o.slider()) drawSlider(out, o, r);
            }
        }
        if (!o.text() || o.text()->empty()) return;
        Color tc = o.textColor();
        tc.a *= alpha;
        float size = o.fontSize() * k;
        // A negative scale gives a negative size, so its text is dropped here too.
        if (tc.a <= 0 || size < 1) return;
        // A label may spill out of its box: keep it unless it is far off screen.
        Rect reach{r.x - (r.w > 0 ? 0 : size * 30), r.y - size * 2, r.w > 0 ? r.w : size * 60,
                   r.h + size * 4};
        // Tested apart from the picture, as text may show where its box does not. A box without
        // width says nothing of the text's extent, so 30 font sizes are allowed to each side: 600
        // pixels at size 20.
        if (!reach.intersects(screen)) return;
        out.push_back(label(r, std::string(drawableText(*o.text())), size, tc));
        out.back().object = &o;
    });
    // The letterbox: what lies beyond the canvas (the next view along, a panel parked to the side) is
    // no part of the screen, and the banners' bands belong to them.
    const Vec2 tl = mapping.canvasToScreen({-kCanvasWidth / 2, kCanvasHeight / 2});
    // Canvas y points up and screen y down, so the top left corner has the positive y.
    const Vec2 br = mapping.canvasToScreen({kCanvasWidth / 2, -kCanvasHeight / 2});
    const Color black{0, 0, 0, 1};
    // Each gap's bar overlaps the screen's edge by a pixel, so that rounding to whole pixels leaves no
    // sliver.
    const struct {
        float gap;
        Rect bar;
    } bars[] = {{tl.y, {-1, -1, screen.w + 2, tl.y + 1}},
                {screen.h - br.y, {-1, br.y, screen.w + 2, screen.h - br.y + 1}},
                {tl.x, {-1, tl.y, tl.x + 1, br.y - tl.y}},
                {screen.w - br.x, {br.x, tl.y, screen.w - br.x + 1, br.y - tl.y}}};
    // With a screen 1000 high and the canvas from 100 to 900, the bars run from -1 to 100 and from
    // 900 to 1001. A gap under half a pixel, or a negative one where the canvas reaches past the
    // screen, gets none.
    for (const auto& b : bars)
        if (b.gap >= 0.5f) out.push_back(fill(b.bar, black));
}

void drawHotSpots(DrawList& out, const Scene& scene, const ScreenMapping& mapping) {
    const Rect screen = screenRect(mapping);
    float ppc = mapping.pixelsPerCanvasUnit();
    float canvasArea = kCanvasWidth * kCanvasHeight * ppc * ppc;
    float width = std::max(2.0f, 5 * ppc);
    const Color yellow{1.0f, 0.85f, 0.1f, 0.95f};
    forEachActive(scene, mapping, [&](const SceneObject& o, Rect r, float) {
        if (!r.intersects(screen)) return;
        // A picture faded to nothing keeps its label only if it has a collider.
        if (o.label() && !o.label()->empty() && (!o.hasImage() || o.color().a > 0 || o.hasCollider())) {
            // Big enough to read on a phone, small enough to leave the picture visible.
            float size = std::max(11.0f, 26 * ppc);
            int lines = 1 + int(std::count(o.label()->begin(), o.label()->end(), '\n'));
            // Two lines at size 20 want 20 * (2.8 + 0.4) = 64 pixels, but the band never grows
            // taller than the object.
            Rect band{r.x, r.y, r.w, std::min(r.h, size * (1.4f * float(lines) + 0.4f))};
            out.push_back(fill(band, {0.02f, 0.03f, 0.05f, 0.7f}));
            out.back().object = &o;
            out.push_back(label(band, *o.label(), size, yellow));
            out.back().object = &o;
        }
        if (!o.hasCollider()) return;
        // A collider without a binding that covers half the canvas area or more gets no outline;
        // one with a binding is framed at any size.
        if (!o.binding() && r.w * r.h >= canvasArea / 2) return;
        out.push_back(outline(r, yellow, width));
        out.back().object = &o;
    });
}

std::vector<std::string> drawingsIn(const DrawList& list) {
    std::vector<std::string> names;
    // Each name is listed once, in the order of first use.
    for (const DrawCommand& d : list)
        if (d.kind == DrawCommand::Kind::Drawing && std::ranges::find(names, d.art) == names.end())
            names.push_back(d.art);
    return names;
}

// --- Adverts -----------------------------------------------------------------------------------------

void AdvertOverlay::update(double now) {
    const AdSdk::Advert* a = sdk_.onScreen();
    if (!a) {
        shownId_ = 0;
        return;
    }
    // The clock starts only when the id changes, so calling this every frame does not restart it.
    if (a->id != shownId_) {
        shownId_ = a->id;
        shownAt_ = now;
    }
}

double AdvertOverlay::secondsLeft(double now) const {
    const AdSdk::Advert* a = sdk_.onScreen();
    if (!a) return 0;
    double length = a->format == AdSdk::Format::Rewarded ? kRewardedSeconds : kInterstitialSeconds;
    // update has not seen this advert yet, so shownAt_ does not belong to it and the full length
    // is still due.
    if (a->id != shownId_) return length;
    return std::max(0.0, shownAt_ + length - now);
}

bool AdvertOverlay::tap(Vec2 p, ScreenSize screen, double now) {
    if (!coversGame()) return false;
    // A tap closes the advert only on the button and once the time is up; any other tap while the
    // game is covered still returns true, as taken.
    if (secondsLeft(now) <= 0 && closeButton(screen).contains(p)) sdk_.closeFullScreen();
    return true;
}

bool AdvertOverlay::back(double now) {
    if (!coversGame()) return false;
    if (secondsLeft(now) <= 0) sdk_.closeFullScreen();
    return true;
}

Rect AdvertOverlay::closeButton(ScreenSize screen) {
    // A screen 1000 wide gives a button of 130 with a margin of 40, one 300 wide gives 44 and 12.
    // tap and draw both use this, so the mark and its hit area agree.
    float w = float(screen.width), s = std::max(44.0f, w * 0.13f), m = w * 0.04f;
    return {w - m - s, m, s, s};
}

namespace {

// The house adverts the simulated SDK's slots show: the game's own things, in the station's style, each
// a drawing of tools/art/adverts.py (a banner strip and a full-screen card) with its words over it.
struct HouseAdvert {
    const char* art; // advert_banner_ART, advert_card_ART
    const char* banner;
    const char* card;
};
constexpr HouseAdvert kHouseAdverts[] = {
    {"album", "Every clue you photograph\nwaits in your album",
     "Photograph the clues.\nYour album keeps them all."},
    {"hints", "Stuck? The menu has\na hint for every step",
     "Stuck at a lock?\nThe menu has two hints\nfor every step."},
    {"journal", "Notes from the line:\nthe maker's journal",
     "The maker's journal:\nhow the station was built."},
    {"app", "Brambleton, the maker's app,\non the app store",
     "Brambleton,\nthe maker's app.\nFind it on the app store."},
    {"social", "Follow the maker for news\nof the next station",
     "Follow the maker\nfor news of\nthe next station."},
};

} // namespace

const char* AdvertOverlay::houseAdvert(std::uint32_t advertId) {
    return kHouseAdverts[advertId % std::size(kHouseAdverts)].art;
}

// Each advert the SDK holds shows one house advert, chosen by its id: the two banners differ, and each new
// full-screen advert the game loads brings the next card.
void AdvertOverlay::draw(DrawList& out, ScreenSize screen, double now) const {
    const float W = float(screen.width), H = float(screen.height);
    const Color cream = hex(0xe8dcc0), night = hex(0x0b1020), amber = hex(0xf0b040);
    auto drawing = [&](Rect r, std::string art) {
        DrawCommand d;
        d.kind = DrawCommand::Kind::Drawing;
        d.rect = r;
        d.color = {1, 1, 1, 1};
        d.art = std::move(art);
        out.push_back(std::move(d));
    };
    for (const auto& a : sdk_.adverts()) {
        if (a.format != AdSdk::Format::Banner || !a.loaded) continue;
        const HouseAdvert& h = kHouseAdverts[a.id % std::size(kHouseAdverts)];
        float w = float(a.size.width), bh = float(a.size.height);
        Rect r{(W - w) / 2, a.position == AdSdk::BannerPosition::Top ? 0 : H - bh, w, bh};
        drawing(r, std::string("advert_banner_") + h.art);
        // The strip's picture sits in its left seventh; the words take the rest, and the mark "Advert"
        // its top right corner.
        Rect words{r.x + w * 0.16f, r.y + bh * 0.24f, w * 0.8f, bh * 0.68f};
        out.push_back(label(words, h.banner, bh * 0.23f, cream));
        out.push_back(label({r.x + r.w - bh * 1.3f, r.y + bh * 0.04f, bh * 1.2f, bh * 0.22f}, "Advert",
                            bh * 0.16f, amber));
    }
    const AdSdk::Advert* a = sdk_.onScreen();
    if (!a) return;
    const HouseAdvert& h = kHouseAdverts[a->id % std::size(kHouseAdverts)];
    out.push_back(fill({0, 0, W, H}, night));
    Rect card{W * 0.1f, H * 0.28f, W * 0.8f, H * 0.36f};
    drawing(card, std::string("advert_card_") + h.art);
    out.push_back(label({card.x, card.y - W * 0.1f, card.w, W * 0.08f}, "Advert", W * 0.06f, amber));
    out.push_back(label({card.x + card.w * 0.06f, card.y + card.h * 0.56f, card.w * 0.88f, card.h * 0.38f},
                        h.card, W * 0.05f, cream));
    if (a->format == AdSdk::Format::Rewarded)
        out.push_back(label({card.x, card.y + card.h + W * 0.04f, card.w, W * 0.1f},
                            "The answer follows this advert.", W * 0.04f, cream));
    double left = secondsLeft(now);
    Rect close = closeButton(screen);
    if (left > 0) {
        out.push_back(label(close, std::to_string(int(std::ceil(left))), close.h * 0.5f, cream));
    } else {
        out.push_back(fill(close, cream));
        out.push_back(label(close, "\xc3\x97", close.h * 0.8f, night));
    }
}

// --- The video picture -------------------------------------------------------------------------------

namespace {

// Packs red into the top byte and full opacity into the lowest: 88, 92, 98 gives 0x585c62ff.
// Clamping first keeps a channel from spilling into its neighbour.
std::uint32_t rgba(int r, int g, int b) {
    auto c = [](int v) { return std::uint32_t(std::clamp(v, 0, 255)); };
    return c(r) << 24 | c(g) << 16 | c(b) << 8 | 0xffu;
}

} // namespace

void paintVideoPicture(Texture& t, double time) {
    const int W = t.width(), H = t.height();
    if (W <= 0 || H <= 0) return;
    // The clip runs once, from dusk to night: the sky darkens along all of it, so that every point of the
    // timeline has its own picture and a seek shows where it landed.
    const double clip = 90;
    const double dusk = 1 - std::clamp(time / clip, 0.0, 1.0);
    // Rows count from the bottom: the platform is low, the sky high.
    const int platformTop = H * 30 / 100, trainBottom = H * 32 / 100, trainTop = H * 68 / 100;
    for (int y = 0; y < H; ++y) {
        std::uint32_t row;
        if (y < platformTop)
            row = rgba(88, 92, 98);
        else if (y == platformTop)
            row = rgba(226, 196, 60);
        else
            row = rgba(int(20 + 40 * y / H + 120 * dusk), int(30 + 50 * y / H + 60 * dusk),
                       int(60 + 90 * y / H + 20 * dusk));
        for (int x = 0; x < W; ++x) t.setPixel(x, y, row);
    }
    // A lamp over the platform blinks once a second.
    bool lampOn = std::fmod(time, 1.0) < 0.5;
    for (int y = H * 84 / 100; y < H * 92 / 100; ++y)
        for (int x = W * 10 / 100; x < W * 14 / 100; ++x)
            t.setPixel(x, y, lampOn ? rgba(255, 236, 150) : rgba(70, 66, 50));
    // The train comes in from the left over the first 20 seconds, stands until 45, leaves to the right by
    // 65, and the platform stays empty to the end.
    const int trainW = W * 3 / 2;
    const int standing = (W - trainW) / 2;
    auto along = [](double from, double to, double at) {
        return std::clamp((at - from) / (to - from), 0.0, 1.0);
    };
    const double in = along(0, 20, time), out = along(45, 65, time);
    const int x0 = time < 45 ? int(-trainW + (standing + trainW) * in) : int(standing + (W - standing) * out);
    for (int y = trainBottom; y < trainTop; ++y) {
        bool windows = y > trainBottom + (trainTop - trainBottom) * 45 / 100 &&
                       y < trainBottom + (trainTop - trainBottom) * 80 / 100;
        for (int x = std::max(0, x0); x < std::min(W, x0 + trainW); ++x) {
            int u = x - x0;
            std::uint32_t c = rgba(176, 40, 44);
            if (windows && (u % (W / 6 + 1)) > W / 24 && (u % (W / 6 + 1)) < W / 8) c = rgba(236, 232, 200);
            if (u > trainW - W / 30) c = lampOn ? rgba(255, 250, 220) : rgba(200, 60, 60);
            t.setPixel(x, y, c);
        }
    }
}

} // namespace terminus
