// The memo sheet's PNG codec: what it writes reads back exactly, zlib agrees that it is deflate, and a
// damaged or foreign file is refused with a reason, never a crash.

#include <gtest/gtest.h>

#include <random>
#include <zlib.h>

#include "platform/grey_png.hpp"

namespace terminus {
namespace {

GreyImage sheet(int w, int h, int strokes, unsigned seed) {
    GreyImage img{w, h, std::vector<std::uint8_t>(std::size_t(w) * std::size_t(h), 255)};
    std::mt19937 random(seed);
    for (int s = 0; s < strokes; ++s) {
        int x = int(random() % unsigned(w)), y = int(random() % unsigned(h));
        for (int step = 0; step < 200; ++step) {
            for (int dy = 0; dy < 4; ++dy)
                for (int dx = 0; dx < 4; ++dx)
                    if (x + dx < w && y + dy < h)
                        img.pixels[std::size_t(y + dy) * std::size_t(w) + std::size_t(x + dx)] = 0;
            x = std::clamp(x + int(random() % 5) - 2, 0, w - 1);
            y = std::clamp(y + int(random() % 5) - 2, 0, h - 1);
        }
    }
    return img;
}

// The deflate stream of a PNG's one IDAT chunk.
std::string idatOf(const std::string& png) {
    std::size_t at = 8;
    while (at + 8 <= png.size()) {
        std::uint32_t n = std::uint32_t(std::uint8_t(png[at])) << 24 |
                          std::uint32_t(std::uint8_t(png[at + 1])) << 16 |
                          std::uint32_t(std::uint8_t(png[at + 2])) << 8 | std::uint8_t(png[at + 3]);
        if (png.compare(at + 4, 4, "IDAT") == 0) return png.substr(at + 8, n);
        at += 12 + n;
    }
    return "";
}

TEST(GreyPng, WhatIsWrittenReadsBackAndZlibReadsItToo) {
    std::mt19937 random(7);
    GreyImage noise{37, 5, {}};
    for (int i = 0; i < 37 * 5; ++i) noise.pixels.push_back(std::uint8_t(random()));
    const GreyImage cases[] = {sheet(960, 1150, 0, 1), sheet(960, 1150, 40, 2), sheet(1, 1, 0, 3), noise,
                               sheet(333, 7, 3, 4)};
    for (const GreyImage& img : cases) {
        SCOPED_TRACE(std::to_string(img.width) + "x" + std::to_string(img.height));
        const std::string png = encodeGreyPng(img);
        GreyImage back;
        ASSERT_EQ(decodeGreyPng(png, back), "");
        EXPECT_EQ(back.width, img.width);
        EXPECT_EQ(back.height, img.height);
        EXPECT_EQ(back.pixels, img.pixels);
        // A real inflater agrees.
        const std::string z = idatOf(png);
        std::vector<Bytef> raw(std::size_t(img.width + 1) * std::size_t(img.height));
        uLongf size = uLongf(raw.size());
        ASSERT_EQ(uncompress(raw.data(), &size, reinterpret_cast<const Bytef*>(z.data()), uLong(z.size())),
                  Z_OK);
        EXPECT_EQ(size, raw.size());
    }
    // A blank sheet and a scribbled one are small enough for a browser's storage.
    EXPECT_LT(encodeGreyPng(sheet(960, 1150, 0, 1)).size(), 20000u);
    EXPECT_LT(encodeGreyPng(sheet(960, 1150, 40, 2)).size(), 200000u);
}

TEST(GreyPng, DamagedOrForeignFilesAreRefusedWithAReason) {
    const std::string good = encodeGreyPng(sheet(64, 48, 4, 5));
    GreyImage out;
    // Every cut and a flipped bit at every byte: a reason each time, and never a crash.
    for (std::size_t n = 0; n < good.size(); ++n) {
        EXPECT_NE(decodeGreyPng(good.substr(0, n), out), "") << "cut at " << n;
        std::string flipped = good;
        flipped[n] = char(flipped[n] ^ 0x10);
        decodeGreyPng(flipped, out);
    }
    EXPECT_NE(decodeGreyPng(good + "x", out), "");
    EXPECT_EQ(decodeGreyPng("GIF89a", out), "it is not a PNG file");
    // Too big a sheet is refused before anything is unpacked.
    EXPECT_EQ(decodeGreyPng(encodeGreyPng(sheet(300, 300, 0, 6)), out, 1000),
              "its size is not one of a memo sheet");
}

TEST(GreyPng, StoredBlocksReadAndDynamicCodesAreRefused) {
    const GreyImage img = sheet(50, 20, 2, 8);
    std::string png = encodeGreyPng(img);
    const std::string z = idatOf(png);
    std::vector<Bytef> raw(std::size_t(51) * 20);
    uLongf size = uLongf(raw.size());
    ASSERT_EQ(uncompress(raw.data(), &size, reinterpret_cast<const Bytef*>(z.data()), uLong(z.size())), Z_OK);
    for (int level : {0, 9}) {
        std::vector<Bytef> packed(compressBound(uLong(raw.size())));
        uLongf packedSize = uLongf(packed.size());
        ASSERT_EQ(compress2(packed.data(), &packedSize, raw.data(), uLong(raw.size()), level), Z_OK);
        // The same picture with zlib's stream in place of ours.
        std::string other = png;
        const std::size_t at = other.find("IDAT") - 4;
        const std::string rebuilt = std::string(reinterpret_cast<const char*>(packed.data()), packedSize);
        std::string head = other.substr(0, at);
        std::string chunkData = "IDAT" + rebuilt;
        std::uint32_t crc =
            std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(chunkData.data()), uInt(chunkData.size())));
        std::string chunk;
        for (std::uint32_t v : {std::uint32_t(rebuilt.size())})
            for (int s = 24; s >= 0; s -= 8) chunk.push_back(char(v >> s & 0xff));
        chunk += chunkData;
        for (int s = 24; s >= 0; s -= 8) chunk.push_back(char(crc >> s & 0xff));
        other = head + chunk + other.substr(other.find("IEND") - 4);
        GreyImage back;
        if (level == 0) {
            ASSERT_EQ(decodeGreyPng(other, back), "");
            EXPECT_EQ(back.pixels, img.pixels);
        } else {
            EXPECT_EQ(decodeGreyPng(other, back), "the picture uses codes this game never writes");
        }
    }
}

} // namespace
} // namespace terminus
