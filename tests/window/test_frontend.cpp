// The front end without a display: draw lists turned into pixels offscreen, screenshots, and the links.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <unistd.h>

#include "automation/script.hpp"
#include "desktop.hpp"
#include "game/game.hpp"
#include "game_view.hpp"
#include "png.hpp"
#include "png_read.hpp"
#include "sdl_draw.hpp"

using namespace terminus;

namespace {

// Packs as 0xRRGGBBAA, like Picture::at, so the constants in the tests read in that order:
// 0x0000ffffu is opaque blue.
std::uint32_t pixel(const Image& image, int x, int y) {
    const std::uint8_t* p =
        image.rgba.data() + (std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 4;
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

DrawCommand fill(Rect r, Color c) {
    DrawCommand d;
    d.rect = r;
    d.color = c;
    return d;
}

// gtest builds a new fixture for each test, so fonts, drawings and camera are not shared between
// tests. The last two stay null until a screenshot test makes them. The camera is declared after
// the fonts and drawings it is given, so it is destroyed before them.
class Offscreen : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping in SetUp keeps the test body from running, so a machine without a usable font
        // reports a skip instead of a row of failures.
        if (!fonts.ok()) GTEST_SKIP() << fonts.error();
    }

    Image render(const DrawList& list, ScreenSize size) {
        Image image;
        std::string why = renderOffscreen(list, size, fonts, image);
        // Thrown so that a test can use the returned image directly; gtest turns the exception
        // into a failure of that test.
        if (!why.empty()) throw std::runtime_error(why);
        return image;
    }

    Fonts fonts{chooseFont("")};
    std::unique_ptr<Drawings> drawings;
    std::unique_ptr<OffscreenCamera> camera;
};

} // namespace

// Rectangles cover their left and top edges but not their right and bottom ones: 40 x 30 at (20,
// 20) takes columns 20 to 59 and rows 20 to 49, so (59, 49) is red and (60, 50) is blue again.
TEST_F(Offscreen, RectanglesLandOnTheirPixelsAndBlend) {
    DrawList list = {fill({0, 0, 200, 100}, {0, 0, 1, 1}), fill({20, 20, 40, 30}, {1, 0, 0, 1}),
                     fill({100, 0, 100, 100}, {1, 1, 1, 0.5f})};
    Image image = render(list, {200, 100});
    ASSERT_EQ(image.width, 200);
    ASSERT_EQ(image.height, 100);
    EXPECT_EQ(pixel(image, 5, 5), 0x0000ffffu);
    EXPECT_EQ(pixel(image, 20, 20), 0xff0000ffu);
    EXPECT_EQ(pixel(image, 59, 49), 0xff0000ffu);
    EXPECT_EQ(pixel(image, 60, 50), 0x0000ffffu);
    // Half white over blue.
    std::uint32_t mixed = pixel(image, 150, 50);
    // Red is half of 255 over none, about 128; blue is full in both layers and must stay at 255.
    // The tolerance allows for the rounding of the alpha.
    EXPECT_NEAR(int(mixed >> 24), 128, 2);
    EXPECT_NEAR(int(mixed >> 8 & 0xff), 255, 1);
}

TEST_F(Offscreen, TextRendersInsideItsBox) {
    DrawCommand label;
    label.kind = DrawCommand::Kind::Text;
    label.rect = {0, 0, 300, 100};
    label.text = "Terminus";
    label.fontSize = 48;
    label.color = {1, 1, 1, 1};
    Image image = render({fill({0, 0, 300, 100}, {0, 0, 0, 1}), label}, {300, 100});
    // The limits start at the far ends, so the first lit pixel already pulls leftMost down from
    // 300. Only the red byte is tested, which is enough for white text on black.
    int lit = 0, leftMost = 300, rightMost = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 300; ++x)
            if ((pixel(image, x, y) >> 24) > 200) {
                ++lit;
                leftMost = std::min(leftMost, x);
                rightMost = std::max(rightMost, x);
            }
    EXPECT_GT(lit, 300) << "the glyphs are drawn";
    // Centred: about as much room on the left as on the right.
    EXPECT_NEAR(leftMost, 300 - 1 - rightMost, 4);
    EXPECT_EQ(pixel(image, 2, 2), 0x000000ffu);
}

// SDL_ttf's wrapping copies the whole text onto the stack: ten million characters once overflowed it.
// Labels of any length, wrapped to a box or not, are drawn.
TEST_F(Offscreen, ALabelOfAnyLengthIsDrawn) {
    // Two million copies of five characters make the ten million named above.
    std::string words;
    for (int i = 0; i < 2000000; ++i) words += "word ";
    // 300 wraps the text to the box, and 0 is the case without wrapping. The backdrop keeps its
    // own 300 x 100 in both, so the count of lit pixels covers the same area.
    for (float width : {300.0f, 0.0f}) {
        SCOPED_TRACE(width);
        DrawCommand label;
        label.kind = DrawCommand::Kind::Text;
        label.rect = {0, 0, width, 100};
        label.text = words;
        label.fontSize = 20;
        label.color = {1, 1, 1, 1};
        Image image = render({fill({0, 0, 300, 100}, {0, 0, 0, 1}), label}, {300, 100});
        int lit = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 300; ++x) lit += (pixel(image, x, y) >> 24) > 200 ? 1 : 0;
        EXPECT_GT(lit, 100) << "the glyphs are drawn";
    }
}

TEST_F(Offscreen, AKnownSceneFitsIntoAWideScreenWithBarsAtTheSides) {
    Scene scene;
    auto add = [&](std::string name, std::string parent, Vec3 at, Vec2 size, std::optional<Color> colour) {
        ObjectDef line;
        line.name = std::move(name);
        line.parent = std::move(parent);
        line.local = at;
        line.size = size;
        line.color = colour;
        std::string error;
        SceneObject* o = scene.add(line, error);
        EXPECT_TRUE(o) << error;
        return o;
    };
    add("Canvas", "", {}, {1080, 1920}, std::nullopt)->setScale(0.015f);
    add("Back", "Canvas", {}, {1080, 1920}, Color{0, 0.5f, 0, 1});
    add("Box", "Canvas", {-240, 660, 0}, {200, 100}, Color{1, 0, 0, 1});

    // 1920 high into 960: half size, 270 pixels of bar on each side of 540.
    ScreenMapping mapping({1080, 960});
    DrawList list;
    drawScene(list, scene, mapping);
    Image image = render(list, {1080, 960});
    EXPECT_EQ(pixel(image, 100, 480), 0x000000ffu) << "the bar left of the canvas";
    EXPECT_EQ(pixel(image, 1000, 480), 0x000000ffu) << "the bar right of the canvas";
    // Half green is 127.5 of 255 and is expected rounded up, to 0x80. The point is on the canvas
    // but far below the box.
    EXPECT_EQ(pixel(image, 540, 900), 0x008000ffu);
    // The box's centre: canvas (-240, 660) is (270 + 150, 150).
    EXPECT_EQ(pixel(image, 420, 150), 0xff0000ffu);
    // The box is 100 high, so 50 at half size, and spans rows 125 to 175 around its centre at 150;
    // row 180 must show the back again.
    EXPECT_EQ(pixel(image, 420, 180), 0x008000ffu);
}

TEST_F(Offscreen, PicturesKeepTheirBottomRowAtTheBottom) {
    // Texture rows count from the bottom and screen rows from the top, so texel (0, 0) has to
    // appear at (5, 95). The samples lie close to the corners, where even a smoothed enlargement
    // still has the texel's pure colour.
    Texture sheet(2, 2);
    sheet.setPixel(0, 0, 0xff0000ffu); // bottom left
    sheet.setPixel(1, 0, 0x00ff00ffu);
    sheet.setPixel(0, 1, 0x0000ffffu); // top left
    sheet.setPixel(1, 1, 0xffffffffu);
    DrawCommand d;
    d.kind = DrawCommand::Kind::Picture;
    d.rect = {0, 0, 100, 100};
    d.texture = &sheet;
    Image image = render({d}, {100, 100});
    EXPECT_EQ(pixel(image, 5, 95), 0xff0000ffu);
    EXPECT_EQ(pixel(image, 95, 95), 0x00ff00ffu);
    EXPECT_EQ(pixel(image, 5, 5), 0x0000ffffu);
    EXPECT_EQ(pixel(image, 95, 5), 0xffffffffu);
}

// A folder of small drawings for one test.
class ArtFolder {
public:
    // The process id keeps test processes that run side by side apart. Within one process the name
    // is the same each time, so only one ArtFolder may be alive at once: a second would empty the
    // first one's folder.
    ArtFolder()
        : dir_(std::filesystem::temp_directory_path() / ("terminus-art-test-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    ~ArtFolder() { std::filesystem::remove_all(dir_); }
    // The stream is a temporary, so the file is written and closed by the end of the statement.
    // Adding a name again replaces the drawing, which the disk cache test relies on.
    void add(const std::string& name, const std::string& svg) {
        std::ofstream(dir_ / (name + ".svg")) << svg;
    }
    std::string path() const { return dir_.string(); }

private:
    std::filesystem::path dir_;
};

DrawCommand drawing(std::string art, Rect r, Color c = {}) {
    DrawCommand d;
    d.kind = DrawCommand::Kind::Drawing;
    d.art = std::move(art);
    d.rect = r;
    d.color = c;
    return d;
}

// Top half red, bottom half a blue that a gradient darkens downwards, and a see-through corner.
constexpr const char* kTwoBands = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 200">
<defs><linearGradient id="dark" gradientUnits="userSpaceOnUse" x1="0" y1="100" x2="0" y2="200">
<stop offset="0" stop-color="#0000ff"/><stop offset="1" stop-color="#000040"/></linearGradient></defs>
<rect x="0" y="0" width="100" height="100" fill="#ff0000"/>
<rect x="0" y="100" width="100" height="100" fill="url(#dark)"/>
</svg>)svg";

TEST_F(Offscreen, DrawingsFillTheirRectangleAndTheColourMultipliesThem) {
    ArtFolder art;
    art.add("bands", kTwoBands);
    art.add("broken", "<svg");
    Drawings drawings(art.path());
    DrawList list = {fill({0, 0, 300, 400}, {0, 1, 0, 1}), drawing("bands", {0, 0, 100, 200}),
                     drawing("bands", {100, 0, 100, 200}, {1, 1, 1, 0.5f}),
                     drawing("bands", {200, 0, 50, 100}, {0, 1, 1, 1}),
                     drawing("missing", {0, 200, 100, 100})};
    // render() hands over no Drawings, so this test calls renderOffscreen itself.
    Image image;
    ASSERT_EQ(renderOffscreen(list, {300, 400}, fonts, image, &drawings), "");
    EXPECT_EQ(pixel(image, 50, 50), 0xff0000ffu) << "the top band";
    // Both rows lie in the lower band, where blue falls from 255 to 64 over 100 rows: about 244 at
    // row 105 and 73 at row 195, well over the 100 apart that is asked for.
    std::uint32_t upper = pixel(image, 50, 105), lower = pixel(image, 50, 195);
    EXPECT_EQ(upper >> 24, 0u);
    EXPECT_GT(upper >> 8 & 0xff, (lower >> 8 & 0xff) + 100) << "the gradient darkens downwards";
    EXPECT_EQ(pixel(image, 99, 50), 0xff0000ffu) << "the drawing reaches its rectangle's edge";
    std::uint32_t faded = pixel(image, 100, 50);
    EXPECT_NEAR(int(faded >> 24), 128, 2) << "half the red";
    EXPECT_NEAR(int(faded >> 16 & 0xff), 128, 2) << "over half the green";
    EXPECT_EQ(pixel(image, 225, 25), 0x000000ffu) << "the small copy's red, times cyan, is black";
    // A drawing that is missing shows flat: its object's colour, not a hole.
    EXPECT_EQ(pixel(image, 50, 250), 0xffffffffu);
    // Three commands draw the bands, but the plain and the faded one share the size 100 x 200, and
    // the colour is applied when drawing. That leaves 100 x 200 and 50 x 100; the missing drawing
    // adds none.
    EXPECT_EQ(drawings.counters().rasterised, 2) << "one raster a size, not one a draw";
}

// A software renderer into memory, as a window would be drawn, with the worker on.
struct Target {
    explicit Target(ScreenSize size)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_RGBA32)),
          renderer(SDL_CreateSoftwareRenderer(surface)) {}
    // The renderer draws into the surface, so it has to go first.
    ~Target() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    // Rows are stepped by the pitch, which SDL may make larger than width * 4. RGBA32 means the
    // bytes R, G, B, A in memory on any machine.
    std::uint32_t at(int x, int y) const {
        const auto* p = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
        return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
    }
    // The surface must stay declared before the renderer: members are initialised in this order,
    // whatever the constructor's list says, and the renderer is made from the surface.
    SDL_Surface* surface;
    SDL_Renderer* renderer;
};

// Gives up after 500 waits of 10 ms, five seconds, and returns even if the worker is still busy.
// It reports nothing itself; the expectations after it then fail.
void waitFor(ArtWorker& worker) {
    for (int i = 0; i < 500 && !worker.idle(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

TEST_F(Offscreen, WithTheWorkerAFrameNeverWaitsAndThenSharpens) {
    ArtFolder art;
    art.add("bands", kTwoBands);
    Drawings drawings(art.path());
    Target target({100, 200});
    // Declared after the drawings and target it is built from and before the SdlDraw that is given
    // its address. Destruction runs backwards, so the user of the worker goes first and what the
    // worker uses goes last.
    ArtWorker worker(drawings, target.surface->format->format);
    SdlDraw draw(target.renderer, fonts, &drawings, target.surface->format->format);
    draw.setWorker(&worker);
    const DrawList list = {drawing("bands", {0, 0, 100, 200})};
    auto frame = [&] {
        draw.draw(list, {0, 0, 1, 100, 200});
        // SDL may hold drawing commands back in a batch; without the flush the surface could still
        // lack this frame when the test reads its pixels.
        SDL_RenderFlush(target.renderer);
        draw.endFrame();
    };
    frame();
    EXPECT_EQ(target.at(50, 50), 0xff0000ffu) << "the first frame shows the drawing's flat colour";
    EXPECT_EQ(target.at(50, 150), 0xff0000ffu);
    EXPECT_EQ(draw.standIns(), 1);
    waitFor(worker);
    frame();
    EXPECT_EQ(target.at(50, 150) >> 24, 0u) << "the drawing, once ready";
    EXPECT_EQ(draw.artTextures(), 1u) << "the drawing; its quarter-size stand-in came too late to be needed";
    // The full size and the quarter size were both rasterised, although only one of them became a
    // texture.
    EXPECT_EQ(drawings.counters().rasterised, 2);

    // Asked for ahead, a drawing at another size is there when first drawn.
    draw.ahead({{"bands", 50, 100}});
    waitFor(worker);
    const DrawList small = {drawing("bands", {0, 0, 50, 100})};
    draw.draw(small, {0, 0, 1, 100, 200});
    EXPECT_EQ(draw.standIns(), 1);
}

TEST(ArtDiskCache, ASecondRunReadsWhatTheFirstRasterised) {
    ArtFolder art;
    art.add("bands", kTwoBands);
    std::string cache = art.path() + "/cache";
    std::string why;
    // Each Drawings has its own counters and shares only the two folders with the others, so a new
    // one plays the part of a new run of the program.
    Drawings first(art.path(), cache);
    auto drawn = first.rasterise({"bands", 30, 60}, why);
    ASSERT_TRUE(drawn) << why;
    Drawings second(art.path(), cache);
    auto read = second.rasterise({"bands", 30, 60}, why);
    ASSERT_TRUE(read) << why;
    EXPECT_EQ(second.counters().fromDisk, 1);
    EXPECT_EQ(second.counters().rasterised, 0);
    EXPECT_EQ(read->rgba, drawn->rgba);
    EXPECT_EQ(read->opaque, drawn->opaque);

    // A damaged file is rasterised again, and a changed drawing never reads the old one.
    for (const auto& f : std::filesystem::directory_iterator(cache)) std::ofstream(f.path()) << "TRMR junk";
    Drawings third(art.path(), cache);
    ASSERT_TRUE(third.rasterise({"bands", 30, 60}, why)) << why;
    EXPECT_EQ(third.counters().rasterised, 1);
    std::string changed = kTwoBands;
    // The new colour is as long as the old, so the file keeps its name and size; a cache that went
    // by those alone would hand back the red raster.
    changed.replace(changed.find("#ff0000"), 7, "#00ff00");
    art.add("bands", changed);
    Drawings fourth(art.path(), cache);
    auto green = fourth.rasterise({"bands", 30, 60}, why);
    ASSERT_TRUE(green) << why;
    EXPECT_EQ(fourth.counters().fromDisk, 0);
    // The second byte is the first pixel's green, which is 0 in both bands of the old drawing.
    EXPECT_EQ(green->rgba[1], 255) << "the new drawing's green";
}

// A caption's plate: a strip far wider than high, blue to its very ends.
constexpr const char* kStrip = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 900 70">
<rect x="0" y="0" width="900" height="70" fill="#0000ff"/>
</svg>)svg";

TEST(ArtRaster, AWideStripReachesBothEndsOfItsRectangle) {
    ArtFolder art;
    art.add("strip", kStrip);
    std::string why;
    Drawings drawings(art.path());
    // 900 x 70 on a 360-wide screen: 300 x 23.3 pixels, 23 high.
    auto r = drawings.rasterise({"strip", 300, 23}, why);
    ASSERT_TRUE(r) << why;
    // Scaled by its height with the proportions kept, the strip would be only 23 * 900 / 70 =
    // 295.7 pixels wide and leave the last columns empty, which column 299 would show.
    for (int x : {0, 150, 290, 295, 299}) {
        // Row 11 is the middle one of 23, away from any blending at the top and bottom edges.
        const std::uint8_t* p = r->rgba.data() + (std::size_t(11) * 300 + std::size_t(x)) * 4;
        EXPECT_EQ(p[2], 255) << "blue at column " << x;
        EXPECT_EQ(p[3], 255) << "opaque at column " << x;
    }
    auto tall = drawings.rasterise({"strip", 23, 300}, why);
    ASSERT_TRUE(tall) << why << ": a tall rectangle is sized by its height";
}

TEST(Png, WhatIsWrittenReadsBack) {
    Image image;
    image.width = 3;
    image.height = 2;
    // The alphas 255, 128 and 0 all occur, so a writer that dropped alpha, or multiplied the
    // colours by it, would fail the byte comparison.
    image.rgba = {255, 0,  0,  255, 0,  255, 0,  255, 0, 0, 255, 255,
                  10,  20, 30, 255, 40, 50,  60, 128, 0, 0, 0,   0};
    std::string path = (std::filesystem::temp_directory_path() / "terminus-png-test.png").string();
    ASSERT_EQ(writePng(path, image), "");
    std::string error;
    auto back = pngtest::readPng(path, error);
    // The picture is in memory by now, so the file goes before the ASSERT below can leave the
    // test.
    std::remove(path.c_str());
    ASSERT_EQ(error, "");
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.rgba, image.rgba);
    EXPECT_NE(writePng("/nonexistent-folder/x.png", image), "");
}

namespace {

struct ScriptRun {
    int status;
    std::string err;
};

// Runs the script in this process under the name shots.tscript, which the error messages are
// searched for further down. The script's ordinary output is dropped; only the status and the
// error text come back.
ScriptRun play(const std::string& script, ScriptOptions options) {
    std::ostringstream out, err;
    int status = runScriptText(script, "shots.tscript", options, out, err);
    return {status, err.str()};
}

} // namespace

TEST_F(Offscreen, AShotIsThePictureOfTheScreen) {
    std::string dir = (std::filesystem::temp_directory_path() / "terminus-shots-test").string();
    // Clears what an earlier run may have left, so that an old title.png cannot pass for this
    // run's shot.
    std::filesystem::remove_all(dir);
    ScriptOptions options;
    options.screen = {270, 480};
    options.shotsDirectory = dir;
    options.shoot = [this](Game& game, const std::string& path) {
        // Made at the first shot because the art folder is asked of the running game. The fixture
        // owns both, so a later shot in the same test would reuse them. The drawings come first,
        // as the camera takes a pointer to them.
        if (!camera) {
            drawings = std::make_unique<Drawings>(game.assetsDirectory() + "/art");
            camera = std::make_unique<OffscreenCamera>(fonts, drawings.get());
        }
        return shootGame(game, *camera, path);
    };
    ScriptRun r = play("wait 3\nshot title\n", options);
    ASSERT_EQ(r.status, kScriptOk) << r.err;
    std::string error;
    auto shot = pngtest::readPng(dir + "/title.png", error);
    std::filesystem::remove_all(dir);
    ASSERT_EQ(error, "");
    EXPECT_EQ(shot.width, 270);
    EXPECT_EQ(shot.height, 480);
    std::set<std::uint32_t> colours;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) colours.insert(shot.at(x, y));
    // A blank or one-colour picture would have the right size too, so the number of colours shows
    // that something was drawn.
    EXPECT_GT(colours.size(), 20u) << "the title, its buttons and its labels";
}

// A shot of a drawn view shows its drawing, not the flat colour that stands in until it is ready, and
// none of the developer labels (the place's name and coordinates, "photo 0") that only H shows.
TEST_F(Offscreen, AShotOfADrawnViewShowsItsDrawingAndNoLabels) {
    std::string dir = (std::filesystem::temp_directory_path() / "terminus-shots-view-test").string();
    std::filesystem::remove_all(dir);
    ScriptOptions options;
    options.screen = {360, 640};
    options.shotsDirectory = dir;
    // Filled by the callback while the game is running and read after play() has returned, so it
    // takes copies of the strings and numbers and no pointers into the scene.
    Rect viewRect;
    std::vector<std::string> labels, texts;
    Image withHotSpots;
    options.shoot = [&](Game& game, const std::string& path) {
        if (!camera) {
            drawings = std::make_unique<Drawings>(game.assetsDirectory() + "/art");
            camera = std::make_unique<OffscreenCamera>(fonts, drawings.get());
        }
        const Scene& scene = game.engine().scene();
        const ScreenMapping& m = game.engine().screen();
        for (const SceneObject* o : scene.objects()) {
            if (o->label() && !o->label()->empty()) labels.push_back(*o->label());
            if (o->viewPicture() && o->viewPicture()->x == -8200 && o->viewPicture()->y == -3400) {
                // The scene gives a centre and a size, while a Rect starts at its top left corner:
                // centre 180 and width 100 give x = 130.
                const Vec2 c = Scene::screenCentre(*o, m), size = Scene::screenSize(*o, m);
                viewRect = {c.x - size.x / 2, c.y - size.y / 2, size.x, size.y};
            }
        }
        GameView view(game);
        // The second argument of frame() turns the hot spots on. This list is made without them
        // and gives the texts that must not be labels; the one below, made with them, becomes the
        // comparison picture.
        for (const DrawCommand& c : view.frame(nullptr, false))
            if (c.kind == DrawCommand::Kind::Text) texts.push_back(c.text);
        if (std::string why = camera->shoot(view.frame(nullptr, true), m.screen(), withHotSpots);
            !why.empty())
            return why;
        return shootGame(game, *camera, path);
    };
    // The train lights (-8200, -3400): a drawn view with a camera mark and its hot spots.
    ScriptRun r =
        play("wait 3\ntap Start_button\nwait 4\ngoto -8200 -3400\nwait 0.5\nshot lights\n", options);
    ASSERT_EQ(r.status, kScriptOk) << r.err;
    std::string error;
    auto shot = pngtest::readPng(dir + "/lights.png", error);
    std::filesystem::remove_all(dir);
    ASSERT_EQ(error, "");
    // An ASSERT, because the pixel loops and the share taken of `pixels` below mean nothing
    // without a rectangle of some size.
    ASSERT_GT(viewRect.w, 100) << "the view's picture is on the screen";

    std::map<std::uint32_t, int> colours;
    int pixels = 0;
    // Stays a pixel inside the rectangle, whose edges may fall between pixels and blend with what
    // lies beside it: y = 100.5 and h = 200 give rows 101 to 298.
    for (int y = int(viewRect.y) + 1; y < int(viewRect.y + viewRect.h) - 1; ++y)
        for (int x = int(viewRect.x) + 1; x < int(viewRect.x + viewRect.w) - 1; ++x, ++pixels)
            ++colours[shot.at(x, y)];
    int commonest = 0;
    for (const auto& [colour, n] : colours) commonest = std::max(commonest, n);
    EXPECT_GT(colours.size(), 500u) << "the drawing's gradients and lines, not one flat colour";
    EXPECT_LT(commonest, pixels / 3) << "no colour covers most of the view";

    for (const std::string& t : texts)
        EXPECT_EQ(std::find(labels.begin(), labels.end(), t), labels.end()) << "a label drawn as text: " << t;
    // The labels' own yellow: none without the hot spots shown, plenty with them.
    auto labelYellow = [](const Image& image) {
        // The ranges leave some room for blending: (255, 215, 0) counts, but pure yellow (255,
        // 255, 0) does not, as its green is over 230. Each match adds 1, since a bool counts as 0
        // or 1.
        int n = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const std::uint32_t p = pixel(image, x, y);
                const int red = int(p >> 24), green = int(p >> 16 & 0xff), blue = int(p >> 8 & 0xff);
                n += red >= 240 && green >= 200 && green <= 230 && blue <= 60;
            }
        return n;
    };
    // labelYellow takes an Image and readPng returns a Picture; both hold RGBA rows from the top,
    // so the fields carry over as they are.
    Image plain;
    plain.width = shot.width;
    plain.height = shot.height;
    plain.rgba = shot.rgba;
    EXPECT_EQ(labelYellow(plain), 0) << "a label shows without H";
    // This also proves that the colour ranges find labels at all; without it the zero above could
    // come from ranges that match nothing.
    EXPECT_GT(labelYellow(withHotSpots), 200) << "the labels and outlines show with H";
}

TEST(Shots, NeedAFolderARendererAndAPlainName) {
    ScriptOptions options;
    // An empty string means the shot succeeded, so the folder is the only thing lacking.
    options.shoot = [](Game&, const std::string&) { return std::string(); };
    ScriptRun r = play("shot x\n", options);
    EXPECT_EQ(r.status, kScriptError);
    EXPECT_NE(r.err.find("--shots"), std::string::npos) << r.err;

    options.shotsDirectory = std::filesystem::temp_directory_path().string();
    // Now the folder is given and the callback taken away, which leaves the renderer as what is
    // lacking.
    options.shoot = nullptr;
    r = play("shot x\n", options);
    EXPECT_EQ(r.status, kScriptError);
    EXPECT_NE(r.err.find("no renderer"), std::string::npos) << r.err;

    r = play("shot ../x\n", options);
    EXPECT_EQ(r.status, kScriptError);
    EXPECT_NE(r.err.find("shots.tscript:1:"), std::string::npos) << r.err;
}

// An export lands in the desktop's downloads folder, as xdg-user-dirs names it in the user's own language.
TEST(DesktopSaveFiles, AnExportIsTheSaveInTheDownloadsFolder) {
    namespace fs = std::filesystem;
    const fs::path home = fs::temp_directory_path() / "terminus-desktop-save-files";
    fs::remove_all(home);
    fs::create_directories(home / ".config");
    fs::create_directories(home / "Téléchargements");
    // Both folders exist, so the first case shows that the configured one wins over Downloads, and
    // the other two show Downloads as the fallback.
    fs::create_directories(home / "Downloads");
    // Copies the value, because a later setenv may invalidate the pointer from getenv, and keeps
    // "not set" apart from "set but empty" so that the old state can be put back.
    auto env = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    const auto oldHome = env("HOME"), oldConfig = env("XDG_CONFIG_HOME"),
               oldDownload = env("XDG_DOWNLOAD_DIR");
    setenv("HOME", home.c_str(), 1);
    // Values from the desktop the test runs on could otherwise lead away from the folders made
    // above.
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_DOWNLOAD_DIR");
    struct Case {
        const char* userDirs; // ~/.config/user-dirs.dirs, or null for none
        fs::path expected;
    } cases[] = {
        {"# written by xdg-user-dirs-update\nXDG_DOWNLOAD_DIR=\"$HOME/Téléchargements\"\n",
         home / "Téléchargements"},
        {"XDG_DOWNLOAD_DIR=\"$HOME/Gone\"\n", home / "Downloads"}, // a folder that is not there
        {nullptr, home / "Downloads"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.userDirs ? c.userDirs : "no user-dirs.dirs");
        // Removes the previous case's file, so that a null really means there is none.
        fs::remove(home / ".config" / "user-dirs.dirs");
        if (c.userDirs) std::ofstream(home / ".config" / "user-dirs.dirs") << c.userDirs;
        EXPECT_EQ(downloadsFolder(), c.expected.string());
    }

    PosixFileSystem files;
    DesktopSaveFiles saveFiles(files);
    // The last case left no user-dirs.dirs behind, so the export is expected in Downloads, which
    // was empty until now; hence exactly one file below.
    const std::string said = saveFiles.offer("{\"isClear_m0\":true}");
    std::vector<fs::path> exported;
    for (const auto& e : fs::directory_iterator(home / "Downloads")) exported.push_back(e.path());
    ASSERT_EQ(exported.size(), 1u);
    // rfind with position 0 can match only at the start, so this tests the prefix and leaves the
    // rest of the name open.
    EXPECT_EQ(exported[0].filename().string().rfind("terminus-save-", 0), 0u) << exported[0];
    std::ifstream in(exported[0]);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "{\"isClear_m0\":true}");
    EXPECT_NE(said.find(exported[0].string()), std::string::npos) << said;
    EXPECT_NE(saveFiles.ask().find("drop"), std::string::npos);

    // HOME was replaced, so it needs either its old value or removal. The other two were only
    // unset, so they need setting again only if they had a value.
    oldHome ? setenv("HOME", oldHome->c_str(), 1) : unsetenv("HOME");
    if (oldConfig) setenv("XDG_CONFIG_HOME", oldConfig->c_str(), 1);
    if (oldDownload) setenv("XDG_DOWNLOAD_DIR", oldDownload->c_str(), 1);
    fs::remove_all(home);
}

TEST(DesktopLinks, TheAddressIsTheOpenersOneArgument) {
    // A stand-in for xdg-open that notes its arguments, one a line.
    auto dir = std::filesystem::temp_directory_path() / "terminus-opener-test";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        std::ofstream opener(dir / "xdg-open");
        // The arguments go to args.tmp, which is then renamed. The rename happens in one step, so
        // the loop below, which waits for args, cannot see a half-written file.
        opener << "#!/bin/sh\nd=$(dirname \"$0\")\nfor a in \"$@\"; do echo \"$a\"; done > \"$d/args.tmp\"\n"
               << "mv \"$d/args.tmp\" \"$d/args\"\n";
    }
    // The search through PATH passes over files that may not be executed.
    std::filesystem::permissions(dir / "xdg-open", std::filesystem::perms::owner_all);
    std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);

    RecordingLog log;
    // A shell would split this at the space and the semicolon and expand $HOME, so its arrival
    // unchanged shows that no shell has read it.
    std::string url = "https://example.org/a page?x=1;touch \"$HOME/owned\"";
    {
        DesktopUrlOpener urls(log);
        urls.open(url);
        urls.open("file:///etc/passwd");
        // The opener may still be running when open() returns, so its file is given up to 200 * 10
        // ms, two seconds, to appear.
        for (int i = 0; i < 200 && !std::filesystem::exists(dir / "args"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // Both requests are noted here, the file address too; that it was turned down shows in the
        // log.
        EXPECT_EQ(urls.opened.size(), 2u);
    }
    setenv("PATH", oldPath.c_str(), 1);
    std::ifstream args(dir / "args");
    std::string first, more;
    std::getline(args, first);
    EXPECT_EQ(first, url);
    EXPECT_FALSE(std::getline(args, more)) << "one argument, not split";
    EXPECT_TRUE(log.contains("file:///etc/passwd")) << "only web addresses are opened";
    std::filesystem::remove_all(dir);
}
