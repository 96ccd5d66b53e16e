/*
 * Turns a PNG file into RGBA bytes in three stages: a walk over the chunks takes the header fields
 * and joins the compressed data, zlib inflates that in one call, and a loop over the rows undoes
 * each row's filter and widens RGB to RGBA. Failure is told through the error string alone; the
 * Picture returned with it may already have a size but no usable pixels, so callers test the
 * string first. Chunk checksums are stepped over, not compared.
 */
#pragma once

// Reads the 8-bit RGB and RGBA PNG files that screenshots are, for the tests to look at them.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include <zlib.h>

namespace terminus::pngtest {

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba; // row 0 at the top
    // Packs the pixel as 0xRRGGBBAA on any byte order; x and y must lie inside the picture, as
    // nothing checks them here.
    std::uint32_t at(int x, int y) const {
        const std::uint8_t* p = rgba.data() + (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
        return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
    }
};

inline std::uint32_t be32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// Empty `error` on success.
inline Picture readPng(const std::string& path, std::string& error) {
    // `error` is not cleared on entry, so the caller must pass it in empty.
    Picture pic;
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (file.size() < 8 || !std::equal(kSignature, kSignature + 8, file.begin())) {
        error = path + ": not a PNG file";
        return pic;
    }
    std::vector<std::uint8_t> packed;
    int channels = 0;
    // Length, type and checksum add 12 bytes to a chunk's data: 13 bytes of data move `at` on by
    // 25.
    for (std::size_t at = 8; at + 12 <= file.size();) {
        std::uint32_t length = be32(&file[at]);
        std::string type(file.begin() + long(at) + 4, file.begin() + long(at) + 8);
        const std::uint8_t* data = &file[at + 8];
        if (at + 12 + length > file.size()) break;
        if (type == "IHDR") {
            pic.width = int(be32(data));
            pic.height = int(be32(data + 4));
            channels = data[9] == 6 ? 4 : data[9] == 2 ? 3 : 0;
            if (data[8] != 8 || !channels || data[12] != 0) {
                error = path + ": only 8-bit RGB or RGBA, not interlaced";
                return pic;
            }
        } else if (type == "IDAT") {
            // One compressed stream may be split over several IDAT chunks, so they are joined
            // before inflating.
            packed.insert(packed.end(), data, data + length);
        }
        at += 12 + length;
    }
    if (!channels || pic.width <= 0 || pic.height <= 0) {
        error = path + ": no picture header";
        return pic;
    }
    // Each row has a filter byte before its pixels: 3 x 2 RGBA inflates to (12 + 1) * 2 = 26
    // bytes.
    const std::size_t stride = std::size_t(pic.width) * std::size_t(channels);
    std::vector<std::uint8_t> raw((stride + 1) * std::size_t(pic.height));
    uLongf size = uLongf(raw.size());
    if (uncompress(raw.data(), &size, packed.data(), uLong(packed.size())) != Z_OK || size != raw.size()) {
        error = path + ": damaged picture data";
        return pic;
    }
    std::vector<std::uint8_t> prev(stride, 0), row(stride);
    pic.rgba.resize(std::size_t(pic.width) * std::size_t(pic.height) * 4);
    for (int y = 0; y < pic.height; ++y) {
        const std::uint8_t* src = &raw[std::size_t(y) * (stride + 1)];
        std::uint8_t filter = src[0];
        for (std::size_t i = 0; i < stride; ++i) {
            int a = i >= std::size_t(channels) ? row[i - std::size_t(channels)] : 0, b = prev[i];
            int c = i >= std::size_t(channels) ? prev[i - std::size_t(channels)] : 0;
            int predictor = 0;
            switch (filter) {
            case 1: predictor = a; break;
            case 2: predictor = b; break;
            case 3: predictor = (a + b) / 2; break;
            case 4: {
                int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
                // Ties go to the left byte, then the one above. With a = 10, b = 20, c = 15, p is
                // 15 and c wins at distance 0.
                predictor = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
                break;
            }
            default: break;
            }
            row[i] = std::uint8_t(src[1 + i] + predictor);
        }
        for (int x = 0; x < pic.width; ++x)
            for (int k = 0; k < 4; ++k)
                pic.rgba[(std::size_t(y) * std::size_t(pic.width) + std::size_t(x)) * 4 + std::size_t(k)] =
                    k < channels ? row[std::size_t(x) * std::size_t(channels) + std::size_t(k)] : 255;
        prev.swap(row);
    }
    return pic;
}

} // namespace terminus::pngtest
