// Draw lists turned into pixels offscreen, as the window and the screenshots draw them.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "game_view.hpp"
#include "png.hpp"
#include "png_read.hpp"
#include "sdl_draw.hpp"

using namespace terminus;

namespace {

// Each case builds a draw list by hand or from a scene, rasterises it through the fixture's render
// and checks single pixels of the result. The last case needs no fonts and sends an image through
// a PNG file and back. Colours are compared as 0xRRGGBBAA, so opaque blue is 0x0000ffff, and image
// row 0 is the top. Coordinates are not range-checked here, so each sample must lie inside the
// image.
std::uint32_t pixel(const Image& image, int x, int y) {
    const std::uint8_t* p = image.rgba.data() + (std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 4;
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// Leaves kind unset, so it relies on the default kind of a DrawCommand being a filled rectangle.
DrawCommand fill(Rect r, Color c) {
    DrawCommand d;
    d.rect = r;
    d.color = c;
    return d;
}

class Offscreen : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping in SetUp also keeps the test body from running, so a machine without a usable
        // font reports a skip and not a failure.
        if (!fonts.ok()) GTEST_SKIP() << fonts.error();
    }

    Image render(const DrawList& list, ScreenSize size) {
        Image image;
        std::string why = renderOffscreen(list, size, fonts, image);
        // ASSERT macros need a void function; a thrown exception still fails the running test,
        // with the renderer's message.
        if (!why.empty()) throw std::runtime_error(why);
        return image;
    }

    Fonts fonts{chooseFont("")};
};

} // namespace

TEST_F(Offscreen, RectanglesLandOnTheirPixelsAndBlend) {
    DrawList list = {fill({0, 0, 200, 100}, {0, 0, 1, 1}), fill({20, 20, 40, 30}, {1, 0, 0, 1}),
                     fill({100, 0, 100, 100}, {1, 1, 1, 0.5f})};
    Image image = render(list, {200, 100});
    ASSERT_EQ(image.width, 200);
    ASSERT_EQ(image.height, 100);
    EXPECT_EQ(pixel(image, 5, 5), 0x0000ffffu);
    EXPECT_EQ(pixel(image, 20, 20), 0xff0000ffu);
    // The far edges are exclusive: 20 + 40 and 20 + 30 make (59, 49) the last red pixel and (60,
    // 50) blue again.
    EXPECT_EQ(pixel(image, 59, 49), 0xff0000ffu);
    EXPECT_EQ(pixel(image, 60, 50), 0x0000ffffu);
    // Half white over blue.
    std::uint32_t mixed = pixel(image, 150, 50);
    // Red goes from 0 to 0.5 * 255, about 128, while blue is 255 in both layers and stays there.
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
    // The bounds start reversed, so the first lit pixel replaces both.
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

TEST_F(Offscreen, AKnownSceneFitsIntoAWideScreenWithBarsAtTheSides) {
    Scene scene;
    std::string error;
    ObjectSpec canvas;
    canvas.name = "Canvas";
    canvas.scale = 0.015f;
    canvas.size = {1080, 1920};
    ASSERT_TRUE(scene.add(canvas, error)) << error;
    ObjectSpec back;
    back.name = "Back";
    back.parent = "Canvas";
    back.size = {1080, 1920};
    back.color = Color{0, 0.5f, 0, 1};
    ASSERT_TRUE(scene.add(back, error)) << error;
    ObjectSpec box;
    box.name = "Box";
    box.parent = "Canvas";
    // Offsets run from the canvas centre with y upwards: x is 270 + (540 - 240) / 2 = 420, y is
    // (960 - 660) / 2 = 150.
    box.local = {-240, 660, 0};
    box.size = {200, 100};
    box.color = Color{1, 0, 0, 1};
    ASSERT_TRUE(scene.add(box, error)) << error;

    // 1920 high into 960: half size, 270 pixels of bar on each side of 540.
    ScreenMapping mapping({1080, 960});
    DrawList list;
    drawScene(list, scene, mapping);
    Image image = render(list, {1080, 960});
    EXPECT_EQ(pixel(image, 100, 480), 0x000000ffu) << "the bar left of the canvas";
    EXPECT_EQ(pixel(image, 1000, 480), 0x000000ffu) << "the bar right of the canvas";
    EXPECT_EQ(pixel(image, 540, 900), 0x008000ffu);
    // The box's centre: canvas (-240, 660) is (270 + 150, 150).
    EXPECT_EQ(pixel(image, 420, 150), 0xff0000ffu);
    // At half size the box is 50 pixels high and ends at y = 175, so 180 already shows the green
    // behind it.
    EXPECT_EQ(pixel(image, 420, 180), 0x008000ffu);
}

TEST_F(Offscreen, PicturesKeepTheirBottomRowAtTheBottom) {
    Texture sheet(2, 2);
    sheet.setPixel(0, 0, 0xff0000ffu); // bottom left
    sheet.setPixel(1, 0, 0x00ff00ffu);
    sheet.setPixel(0, 1, 0x0000ffffu); // top left
    sheet.setPixel(1, 1, 0xffffffffu);
    DrawCommand d;
    d.kind = DrawCommand::Kind::Picture;
    d.rect = {0, 0, 100, 100};
    // The command holds only a pointer, so the sheet must outlive the render call.
    d.texture = &sheet;
    Image image = render({d}, {100, 100});
    // Texture row 0 is the bottom one, image row 0 the top. Samples near the corners stay clear of
    // the middle, where neighbouring texels could blend.
    EXPECT_EQ(pixel(image, 5, 95), 0xff0000ffu);
    EXPECT_EQ(pixel(image, 95, 95), 0x00ff00ffu);
    EXPECT_EQ(pixel(image, 5, 5), 0x0000ffffu);
    EXPECT_EQ(pixel(image, 95, 5), 0xffffffffu);
}

TEST(Png, WhatIsWrittenReadsBack) {
    Image image;
    image.width = 3;
    image.height = 2;
    // The last two pixels are half and fully transparent, so the comparison covers alpha as well
    // as colour.
    image.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 10, 20, 30, 255, 40, 50, 60, 128, 0, 0, 0, 0};
    std::string path = (std::filesystem::temp_directory_path() / "terminus-png-test.png").string();
    ASSERT_EQ(writePng(path, image), "");
    std::string error;
    auto back = pngtest::readPng(path, error);
    // Removed before the assertion, which would leave the file behind if it returned early.
    std::remove(path.c_str());
    ASSERT_EQ(error, "");
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.rgba, image.rgba);
    EXPECT_NE(writePng("/nonexistent-folder/x.png", image), "");
}
