#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace terminus {

// A small PNG codec of our own for one kind of picture: 8-bit greyscale, as the memo sheet is kept beside
// the save. The core has no zlib (the browser build could not fetch it), so the writer compresses with
// deflate's fixed codes and matches of a run or of the row above, which is what a sheet of ink on white
// needs; the reader takes stored and fixed-code blocks, so it reads every file the writer makes, and
// refuses anything else with a reason.
struct GreyImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels; // row 0 first, one byte a pixel
};

std::string encodeGreyPng(const GreyImage& image);
// Returns "" and fills `out`, or what is wrong with `data`. Pictures over `maxPixels` are refused.
std::string decodeGreyPng(std::string_view data, GreyImage& out, std::size_t maxPixels = 4u << 20);

} // namespace terminus
