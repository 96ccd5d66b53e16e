// The scene as a draw list: what every front end draws, and the house adverts over it.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>

#include "game/game.hpp"
#include "platform/draw_list.hpp"

using namespace terminus;

namespace {

// The four components are all different, so a swapped channel would fail the comparison with the
// backdrop's colour.
constexpr Color kBlue{0.2f, 0.3f, 0.4f, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kWhite{1, 1, 1, 1};

// A canvas with a backdrop, a labelled box, and objects that must not be drawn.
class RenderScene : public ::testing::Test {
protected:
    // Objects are added parent first, then child. Siblings go in as Back, Box and so on, and the
    // tree-order test expects its draw commands in that order, so a new drawn object here changes
    // the list sizes and indices checked below.
    void SetUp() override {
        // The canvas carries a small scale, yet the expected rectangles further down are canvas
        // units times the screen factor alone. A scale leaking into the screen mapping would show
        // up at once.
        add(describe("Canvas", "", {}, {1080, 1920})).setScale(0.015f);
        auto back = describe("Back", "Canvas", {}, {1080, 1920});
        back.color = kBlue;
        back.collider = true;
        add(back);
        auto b = describe("Box", "Canvas", {-240, 660, 0}, {200, 100});
        b.color = kRed;
        b.text = "Hi";
        b.fontSize = 40;
        b.textColor = kWhite;
        // Box sets a binding and no collider. The hot-spot test still expects it as the first hot
        // spot, while Faded, with neither, must not appear there.
        b.binding = Binding{"Panel.Open", 3};
        box = &add(b);
        auto hidden = describe("Hidden", "Canvas", {}, {100, 100});
        hidden.color = kRed;
        // Only the parent is switched off; HiddenChild below keeps its own flag untouched. A draw
        // pass that looked at an object's own flag alone would still paint the child.
        hidden.active = false;
        add(hidden);
        auto child = describe("HiddenChild", "Hidden", {}, {50, 50});
        child.color = kRed;
        add(child);
        auto faded = describe("Faded", "Canvas", {}, {100, 100});
        // Alpha zero has to silence the text as well as the fill, which is why this object is
        // given a label.
        faded.color = Color{1, 1, 1, 0};
        faded.text = "gone";
        add(faded);
        // Its centre lands at x 540 + 5000 = 5540 and its left edge at 5490, far beyond the 1080
        // pixel screen, so it must be left out as off screen.
        auto far = describe("Far", "Canvas", {5000, 0, 0}, {100, 100});
        far.color = kRed;
        add(far);
        // A collider with no colour set: it adds nothing to the drawn scene and shows up only
        // among the hot spots.
        auto spot = describe("Spot", "Canvas", {0, -600, 0}, {80, 60});
        spot.collider = true;
        add(spot);
    }

    // Fills in name, parent, centre relative to the parent (y up) and size. All other fields keep
    // their defaults, so each test sets just the ones it is about.
    static ObjectDef describe(std::string name, std::string parent, Vec3 at, Vec2 size) {
        ObjectDef s;
        s.name = std::move(name);
        s.parent = std::move(parent);
        s.local = at;
        s.size = size;
        return s;
    }

    // Turns a refused object into an exception carrying the scene's own message, so a bad
    // definition stops the test there instead of leading to a null dereference later.
    SceneObject& add(const ObjectDef& line) {
        std::string error;
        SceneObject* o = scene.add(line, error);
        if (!o) throw std::runtime_error(error);
        return *o;
    }

    Scene scene;
    // Points into the scene, which owns the object. SetUp adds more objects after taking this
    // address, so the scene has to keep its objects in place as it grows.
    SceneObject* box = nullptr;
};

// Returns a copy of the first command of this kind for the named object, and an empty optional
// when there is none, which the tests use to assert that something is not drawn. Commands without
// an object are skipped before their name is read. It cannot tell apart several parts of one
// object, so the slider tests collect by object instead.
std::optional<DrawCommand> drawnFor(const DrawList& list, const std::string& name, DrawCommand::Kind kind) {
    for (const auto& d : list)
        if (d.object && d.object->name() == name && d.kind == kind) return d;
    return std::nullopt;
}

} // namespace

TEST_F(RenderScene, ObjectsBecomeRectanglesAndLabelsInTreeOrder) {
    DrawList list;
    drawScene(list, scene, ScreenMapping({1080, 1920}));
    // Eight objects give three commands: the fill of Back, the fill of Box and the text of Box.
    // The label comes after its own fill so that it is painted on top.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].kind, DrawCommand::Kind::Fill);
    EXPECT_EQ(list[0].rect, (Rect{0, 0, 1080, 1920}));
    EXPECT_EQ(list[0].color, kBlue);
    // Canvas (-240, 660) is 300 pixels from the left and 300 from the top.
    EXPECT_EQ(list[1].kind, DrawCommand::Kind::Fill);
    // The centre (300, 300) less half the size (100, 50) gives the top left corner (200, 250).
    EXPECT_EQ(list[1].rect, (Rect{200, 250, 200, 100}));
    EXPECT_EQ(list[1].color, kRed);
    EXPECT_EQ(list[2].kind, DrawCommand::Kind::Text);
    EXPECT_EQ(list[2].text, "Hi");
    EXPECT_EQ(list[2].rect, list[1].rect);
    EXPECT_FLOAT_EQ(list[2].fontSize, 40);
    EXPECT_EQ(list[2].color, kWhite);
}

TEST_F(RenderScene, ASmallerScreenScalesEverything) {
    DrawList list;
    drawScene(list, scene, ScreenMapping({540, 960}));
    auto box = drawnFor(list, "Box", DrawCommand::Kind::Fill);
    ASSERT_TRUE(box);
    // The factor is 540 / 1080 = 0.5, so the centre (300, 300) becomes (150, 150), the size 100 by
    // 50, and the corner (100, 125). The font follows the same factor, 40 to 20.
    EXPECT_EQ(box->rect, (Rect{100, 125, 100, 50}));
    auto label = drawnFor(list, "Box", DrawCommand::Kind::Text);
    ASSERT_TRUE(label);
    EXPECT_FLOAT_EQ(label->fontSize, 20);
}

TEST_F(RenderScene, ALabelFadesWithItsImage) {
    // The text colour keeps alpha 1, so the 0.5 expected on the label can come only from the
    // image's colour.
    box->setColor({1, 0, 0, 0.5f});
    DrawList list;
    drawScene(list, scene, ScreenMapping({1080, 1920}));
    auto label = drawnFor(list, "Box", DrawCommand::Kind::Text);
    ASSERT_TRUE(label);
    EXPECT_FLOAT_EQ(label->color.a, 0.5f);
}

TEST_F(RenderScene, ADrawingTakesTheObjectsRectangleAndColourAndItsLabelStaysHidden) {
    auto d = describe("Lamp", "Canvas", {0, 300, 0}, {200, 400});
    d.art = "platform_lamp";
    d.color = Color{1, 1, 1, 0.5f};
    d.label = "lamp, zoom 3";
    add(d);
    DrawList list;
    drawScene(list, scene, ScreenMapping({540, 960}));
    auto lamp = drawnFor(list, "Lamp", DrawCommand::Kind::Drawing);
    ASSERT_TRUE(lamp);
    EXPECT_EQ(lamp->art, "platform_lamp");
    // The centre is (540, 960 - 300) = (540, 660), halved to (270, 330). The size halves to 100 by
    // 200, so the corner is (220, 230).
    EXPECT_EQ(lamp->rect, (Rect{220, 230, 100, 200}));
    EXPECT_FLOAT_EQ(lamp->color.a, 0.5f); // a fade reaches the drawing
    EXPECT_FALSE(drawnFor(list, "Lamp", DrawCommand::Kind::Fill));
    for (const auto& c : list) EXPECT_NE(c.text, "lamp, zoom 3") << "a label reached the player";
    EXPECT_EQ(drawingsIn(list), std::vector<std::string>{"platform_lamp"});

    // The hot-spot help shows it.
    DrawList help;
    // The lamp has no collider or binding set, yet the help must still write its label, the same
    // text that the player's list above must not contain.
    drawHotSpots(help, scene, ScreenMapping({540, 960}));
    auto shown = drawnFor(help, "Lamp", DrawCommand::Kind::Text);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->text, "lamp, zoom 3");
}

// A text renderer may copy a label onto the stack, so a label set to any length reaches the front ends
// cut to the label limit, and never in the middle of a character.
TEST_F(RenderScene, ALabelOfAnyLengthIsDrawnCutToTheLabelLimit) {
    const std::string euro = "\xe2\x82\xac"; // three bytes; the limit is no multiple of three
    // Covers a text of exactly the limit, one far beyond it, and one whose last character
    // straddles it. In the third, 1 + (limit - 2) bytes leave room for one byte, too little for
    // the three-byte euro, so the whole character goes and the result is one byte short of the
    // limit.
    struct Case {
        std::string text;
        std::string drawn;
    } cases[] = {
        {std::string(kMaxLabelBytes, 'a'), std::string(kMaxLabelBytes, 'a')},
        {std::string(10000000, 'a'), std::string(kMaxLabelBytes, 'a')},
        {"a" + std::string(kMaxLabelBytes - 2, 'b') + euro, "a" + std::string(kMaxLabelBytes - 2, 'b')},
    };
    std::string euros;
    // Four million characters of three bytes make 12 million bytes, none of them a safe place to
    // cut except every third.
    for (std::size_t i = 0; i < 4000000; ++i) euros += euro;
    for (const Case& c : cases) {
        box->setText(c.text);
        DrawList list;
        drawScene(list, scene, ScreenMapping({1080, 1920}));
        auto label = drawnFor(list, "Box", DrawCommand::Kind::Text);
        ASSERT_TRUE(label);
        EXPECT_EQ(label->text, c.drawn);
    }
    box->setText(euros);
    DrawList list;
    drawScene(list, scene, ScreenMapping({1080, 1920}));
    auto label = drawnFor(list, "Box", DrawCommand::Kind::Text);
    ASSERT_TRUE(label);
    // Integer division rounds down to whole characters: were the limit 256, 256 / 3 * 3 would give
    // 255. The next check makes sure the kept bytes are the start of the text.
    EXPECT_EQ(label->text.size(), kMaxLabelBytes / 3 * 3);
    EXPECT_EQ(label->text, euros.substr(0, label->text.size()));
}

TEST_F(RenderScene, APictureTakesThePlaceOfTheFlatColour) {
    Texture sheet(4, 2);
    // The override and the resulting command hold the texture's address, not a copy, so the sheet
    // must outlive the draw list.
    PictureOverride pictures[] = {{box, &sheet}};
    DrawList list;
    drawScene(list, scene, ScreenMapping({1080, 1920}), pictures);
    EXPECT_FALSE(drawnFor(list, "Box", DrawCommand::Kind::Fill));
    auto picture = drawnFor(list, "Box", DrawCommand::Kind::Picture);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->texture, &sheet);
    // The picture is stretched over the object's rectangle; the 4 by 2 size of the texture plays
    // no part.
    EXPECT_EQ(picture->rect, (Rect{200, 250, 200, 100}));
}

TEST_F(RenderScene, ASliderShowsItsValue) {
    auto bar = describe("Bar", "Canvas", {0, 0, 0}, {400, 50});
    bar.color = kBlue;
    bar.slider = SliderState{0, 1, 0.25f};
    SceneObject& o = add(bar);
    DrawList list;
    drawScene(list, scene, ScreenMapping({1080, 1920}));
    std::vector<DrawCommand> parts;
    // All parts of a slider carry the same object, so they are gathered by address in drawing
    // order: track, played part, handle.
    for (const auto& d : list)
        if (d.object == &o) parts.push_back(d);
    ASSERT_EQ(parts.size(), 3u);
    // The track starts at 540 - 200 = 340 and 960 - 25 = 935. At a quarter of the range the played
    // part is 400 * 0.25 = 100 wide, which puts the centre of the handle at 440.
    EXPECT_EQ(parts[0].rect, (Rect{340, 935, 400, 50}));
    EXPECT_FLOAT_EQ(parts[1].rect.w, 100) << "a quarter of the track";
    EXPECT_FLOAT_EQ(parts[2].rect.x + parts[2].rect.w / 2, 440) << "the handle at the value";
}

TEST_F(RenderScene, ADrawnSliderKeepsItsValueAndHandleOverItsDrawing) {
    auto bar = describe("Bar", "Canvas", {0, 0, 0}, {400, 50});
    bar.art = "media_video_slider";
    bar.color = Color{1, 1, 1, 0.5f};
    // The range ends at 2, so the value must be divided by it: 1.5 / 2 = 0.75, a played part of
    // 300 and a handle at 640. Using the raw value would give 600.
    bar.slider = SliderState{0, 2, 1.5f};
    SceneObject& o = add(bar);
    DrawList list;
    drawScene(list, scene, ScreenMapping({1080, 1920}));
    std::vector<DrawCommand> parts;
    for (const auto& d : list)
        if (d.object == &o) parts.push_back(d);
    ASSERT_EQ(parts.size(), 4u) << "the drawing, the played part, the handle and its outline";
    EXPECT_EQ(parts[0].kind, DrawCommand::Kind::Drawing);
    EXPECT_EQ(parts[0].rect, (Rect{340, 935, 400, 50}));
    EXPECT_FLOAT_EQ(parts[1].rect.x, 340);
    EXPECT_FLOAT_EQ(parts[1].rect.w, 300) << "three quarters of the track";
    EXPECT_FLOAT_EQ(parts[2].rect.x + parts[2].rect.w / 2, 640) << "the handle at the value";
    EXPECT_EQ(parts[3].kind, DrawCommand::Kind::Outline);
    EXPECT_EQ(parts[3].rect, parts[2].rect);
    for (const auto& p : parts) EXPECT_FLOAT_EQ(p.color.a, 0.5f) << "the parts fade with the drawing";
}

TEST_F(RenderScene, HotSpotsAreTheCollidersThatTakeATap) {
    DrawList list;
    drawHotSpots(list, scene, ScreenMapping({1080, 1920}));
    // The backdrop's collider covers the screen: a shield, not a hot spot.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].object, box);
    EXPECT_EQ(list[0].kind, DrawCommand::Kind::Outline);
    EXPECT_EQ(list[1].object->name(), "Spot");
    // The centre is (540, 960 + 600) = (540, 1560), less half of 80 by 60.
    EXPECT_EQ(list[1].rect, (Rect{500, 1530, 80, 60}));
    box->setActive(false);
    // Emptied first so that the count below covers the second call alone.
    list.clear();
    drawHotSpots(list, scene, ScreenMapping({1080, 1920}));
    EXPECT_EQ(list.size(), 1u);
}

TEST(AdvertOverlay, LoadedBannersShowAtTheTopAndTheBottom) {
    AdSdk sdk;
    // The screen is set before the banner size is asked for, since a full-width banner is measured
    // against it.
    sdk.setScreen({1080, 1920});
    AdvertOverlay overlay(sdk);
    auto size = sdk.anchoredAdaptiveBannerSize(AdSdk::kFullWidth);
    auto top = sdk.bannerCreate("top", size, AdSdk::BannerPosition::Top);
    auto bottom = sdk.bannerCreate("bottom", size, AdSdk::BannerPosition::Bottom);
    sdk.bannerLoad(top, {});
    sdk.bannerLoad(bottom, {});
    DrawList list;
    overlay.draw(list, {1080, 1920}, 0);
    EXPECT_TRUE(list.empty()) << "a banner shows only once it has an advert";
    // Loading only requests an advert; it arrives during this update, so the same draw call gives
    // nothing before it and banners after.
    sdk.update();
    overlay.draw(list, {1080, 1920}, 0);
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.front().rect, (Rect{0, 0, 1080, float(size.height)}));
    // The bottom banner's place in the list depends on how many commands the top one emits, so it
    // is searched for by its rectangle.
    bool bottomDrawn = false;
    for (const auto& d : list)
        if (d.kind == DrawCommand::Kind::Drawing &&
            d.rect == Rect{0, 1920 - float(size.height), 1080, float(size.height)})
            bottomDrawn = true;
    EXPECT_TRUE(bottomDrawn);
    EXPECT_FALSE(overlay.coversGame());
}

// Every advert shows a house advert of the game's own: its drawing, words, and the mark "Advert"; never
// a word that says it is not a finished one. The cards change from advert to advert.
TEST(AdvertOverlay, EveryAdvertIsAHouseAdvertMarkedAdvert) {
    for (ScreenSize screen : {ScreenSize{360, 640}, ScreenSize{1080, 1920}}) {
        AdSdk sdk;
        sdk.setScreen(screen);
        // Keeps a full-screen advert open until the test closes it, so that it can be drawn and
        // inspected.
        sdk.setClosesByItself(false);
        AdvertOverlay overlay(sdk);
        auto size = sdk.anchoredAdaptiveBannerSize(AdSdk::kFullWidth);
        sdk.bannerLoad(sdk.bannerCreate("top", size, AdSdk::BannerPosition::Top), {});
        sdk.bannerLoad(sdk.bannerCreate("bottom", size, AdSdk::BannerPosition::Bottom), {});
        std::optional<AdSdk::InterstitialAd> interstitial;
        std::optional<AdSdk::RewardedAd> rewarded;
        // The callbacks run during the update below and write to these locals by reference, so the
        // optionals must still be alive then.
        sdk.interstitialLoad("unit", {}, [&](auto ad, auto) { interstitial = ad; });
        sdk.rewardedLoad("unit", {}, [&](auto ad, auto) { rewarded = ad; });
        sdk.update();
        ASSERT_TRUE(interstitial && rewarded);

        // What one advert draws: the drawings and the words inside its rectangle.
        auto within = [](const DrawList& list, Rect r) {
            // The result points into the list, so it must be used before the list is cleared or
            // grows; each call below hands it straight to the check.
            std::vector<const DrawCommand*> in;
            for (const DrawCommand& d : list)
                if (d.rect.x >= r.x - 1 && d.rect.y >= r.y - 1 && d.rect.x + d.rect.w <= r.x + r.w + 1 &&
                    d.rect.y + d.rect.h <= r.y + r.h + 1)
                    in.push_back(&d);
            return in;
        };
        auto check = [&](const std::vector<const DrawCommand*>& advert, const std::string& what) {
            // The same checks run for four adverts on two screens; the trace tells which one
            // failed.
            SCOPED_TRACE(what + " at " + std::to_string(screen.width) + "x" + std::to_string(screen.height));
            int drawings = 0, marks = 0, words = 0;
            for (const DrawCommand* d : advert) {
                if (d->kind == DrawCommand::Kind::Drawing) {
                    ++drawings;
                    // Searching backwards from position 0 can match only at the very start, so
                    // this is a prefix test.
                    EXPECT_EQ(d->art.rfind("advert_", 0), 0u) << d->art;
                    EXPECT_TRUE(std::filesystem::exists(defaultAssetsDirectory() + "/art/" + d->art + ".svg"))
                        << d->art;
                }
                if (d->kind != DrawCommand::Kind::Text) continue;
                std::string lower = d->text;
                // The cast matters because tolower is undefined for a negative char, which bytes
                // of non-ASCII text can be.
                for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
                EXPECT_EQ(lower.find("placeholder"), std::string::npos) << d->text;
                EXPECT_EQ(lower.find("simulated"), std::string::npos) << d->text;
                marks += d->text == "Advert";
                // Longer than 12 bytes counts as real wording, so the 6-byte mark itself cannot
                // satisfy the check for words.
                words += d->text.size() > 12;
            }
            EXPECT_EQ(drawings, 1);
            EXPECT_EQ(marks, 1);
            EXPECT_GE(words, 1);
        };
        const float W = float(screen.width), H = float(screen.height), bh = float(size.height);
        DrawList list;
        overlay.draw(list, screen, 0);
        check(within(list, {0, 0, W, bh}), "top banner");
        check(within(list, {0, H - bh, W, bh}), "bottom banner");
        // At this point only the banners are on show, so the drawings in the list are their cards;
        // the same card twice would leave a set of one.
        std::set<std::string> cards;
        for (const DrawCommand& d : list)
            if (d.kind == DrawCommand::Kind::Drawing) cards.insert(d.art);
        EXPECT_EQ(cards.size(), 2u) << "the two banners show different cards";

        sdk.interstitialShow(*interstitial);
        // The overlay learns of the full-screen advert in its update, so this has to come between
        // showing and drawing.
        overlay.update(0);
        list.clear();
        overlay.draw(list, screen, 0);
        // The area between the banners is checked, which keeps their drawings and marks out of the
        // counts.
        check(within(list, {0, bh, W, H - 2 * bh}), "interstitial");
        // The interstitial has to be closed before the rewarded advert is shown, as both take the
        // full screen.
        sdk.closeFullScreen();
        sdk.rewardedShow(*rewarded, [](const AdSdk::Reward&) {});
        overlay.update(1);
        list.clear();
        overlay.draw(list, screen, 1);
        check(within(list, {0, bh, W, H - 2 * bh}), "rewarded advert");
    }
    std::set<std::string> houseAdverts;
    for (std::uint32_t id = 1; id <= 10; ++id) houseAdverts.insert(AdvertOverlay::houseAdvert(id));
    EXPECT_GE(houseAdverts.size(), 5u) << "the album, the hints, the journal, the app and the social page";
}

TEST(AdvertOverlay, AFullScreenAdvertClosesOnlyAfterItsCountdown) {
    AdSdk sdk;
    const ScreenSize screen{1080, 1920};
    sdk.setScreen(screen);
    sdk.setClosesByItself(false);
    std::optional<AdSdk::RewardedAd> ad;
    sdk.rewardedLoad("unit", {}, [&](auto loaded, auto) { ad = loaded; });
    sdk.update();
    ASSERT_TRUE(ad);
    int rewards = 0;
    sdk.rewardedShow(*ad, [&](const AdSdk::Reward&) { ++rewards; });
    AdvertOverlay overlay(sdk);
    // The overlay first sees the advert at second 10, so the countdown runs from there and its
    // full length is still left.
    overlay.update(10);
    ASSERT_TRUE(overlay.coversGame());
    EXPECT_DOUBLE_EQ(overlay.secondsLeft(10), AdvertOverlay::kRewardedSeconds);

    Rect close = AdvertOverlay::closeButton(screen);
    Vec2 onClose{close.x + close.w / 2, close.y + close.h / 2};
    EXPECT_TRUE(overlay.tap(onClose, screen, 11)) << "taps belong to the advert while it covers the game";
    EXPECT_TRUE(overlay.coversGame());
    DrawList list;
    overlay.draw(list, screen, 11);
    bool countdown = false;
    // One second after the start the display reads 4, from a countdown of five.
    for (const auto& d : list) countdown |= d.kind == DrawCommand::Kind::Text && d.text == "4";
    EXPECT_TRUE(countdown);

    // At second 16 the countdown is over, yet a tap elsewhere is still swallowed without closing
    // the advert.
    EXPECT_TRUE(overlay.tap({100, 1000}, screen, 16));
    EXPECT_TRUE(overlay.coversGame()) << "only the close button closes it";
    EXPECT_TRUE(overlay.tap(onClose, screen, 16));
    EXPECT_FALSE(overlay.coversGame());
    EXPECT_EQ(rewards, 1);
    // With the advert gone the overlay no longer claims the tap, so it is free to reach the game.
    EXPECT_FALSE(overlay.tap(onClose, screen, 17));
}

TEST(VideoPicture, MovesWithTheClipsTime) {
    Texture a(96, 54), b(96, 54), c(96, 54);
    paintVideoPicture(a, 0);
    paintVideoPicture(b, 3);
    paintVideoPicture(c, 3);
    EXPECT_NE(a.pixels(), b.pixels());
    // Two separate textures painted for the same second must match pixel for pixel: the picture
    // may depend on nothing but the time.
    EXPECT_EQ(b.pixels(), c.pixels());
}

// A seek shows where it landed: the clip runs once, so no two points of its timeline look alike, not even
// the same moment of the lamp's blink a train's crossing apart.
TEST(VideoPicture, EveryPointOfTheTimelineHasItsOwnPicture) {
    // Many of these moments lie whole multiples of 12 seconds apart (0, 12, 24, 36 and on to 84),
    // so a picture that repeats with such a period is caught.
    const double times[] = {0, 10, 12, 20, 24, 36, 44, 48, 60, 64, 72, 84, 90};
    std::vector<std::vector<std::uint32_t>> seen;
    for (double t : times) {
        Texture p(96, 54);
        paintVideoPicture(p, t);
        // Compares with every earlier picture, and the index also names its time in the message.
        // The new picture is stored only afterwards, so it is not compared with itself; 13 times
        // make 78 pairs.
        for (size_t i = 0; i < seen.size(); ++i)
            EXPECT_NE(seen[i], p.pixels()) << t << " s looks like " << times[i] << " s";
        seen.push_back(p.pixels());
    }
}
