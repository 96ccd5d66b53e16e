// Says what a screenshot holds, for the window test: `png_probe FILE` prints its size and how many
// colours it has; `png_probe A B` also says whether the two pictures differ. Exit 1 when a file cannot
// be read.
#include <cstdio>
#include <set>

#include "png_read.hpp"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: png_probe FILE [OTHER]\n");
        return 2;
    }
    std::string error;
    auto a = terminus::pngtest::readPng(argv[1], error);
    if (!error.empty()) return std::fprintf(stderr, "%s\n", error.c_str()), 1;
    std::set<std::uint32_t> colours;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) colours.insert(a.at(x, y));
    std::printf("size %dx%d colours %zu\n", a.width, a.height, colours.size());
    if (argc == 3) {
        auto b = terminus::pngtest::readPng(argv[2], error);
        if (!error.empty()) return std::fprintf(stderr, "%s\n", error.c_str()), 1;
        std::printf("%s\n",
                    a.width == b.width && a.height == b.height && a.rgba == b.rgba ? "same" : "differ");
    }
    return 0;
}
