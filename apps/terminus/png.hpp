#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace terminus {

// RGBA8 pixels, row 0 at the top, four bytes a pixel in the order R, G, B, A.
struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

// Writes an RGBA PNG; returns "" or what went wrong, naming the file.
std::string writePng(const std::string& path, const Image& image);

} // namespace terminus
