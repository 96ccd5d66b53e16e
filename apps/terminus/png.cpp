#include "png.hpp"

#include <zlib.h>

#include "platform/files.hpp"

namespace terminus {

namespace {

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(v >> shift));
}

void chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
    put32(out, std::uint32_t(data.size()));
    std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out, std::uint32_t(crc32(0, out.data() + start, uInt(out.size() - start))));
}

} // namespace

std::string writePng(const std::string& path, const Image& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != std::size_t(image.width) * std::size_t(image.height) * 4)
        return path + ": no picture to write";
    // Each row starts with its filter byte; "up" (2) suits flat placeholder art, whose rows repeat.
    const std::size_t stride = std::size_t(image.width) * 4;
    std::vector<std::uint8_t> raw;
    raw.reserve((stride + 1) * std::size_t(image.height));
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* row = image.rgba.data() + std::size_t(y) * stride;
        raw.push_back(y == 0 ? 0 : 2);
        for (std::size_t i = 0; i < stride; ++i)
            raw.push_back(y == 0 ? row[i] : std::uint8_t(row[i] - row[i - stride]));
    }
    uLongf packedSize = compressBound(uLong(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), uLong(raw.size()), 9) != Z_OK)
        return path + ": cannot compress the picture";
    packed.resize(packedSize);

    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<std::uint8_t> header;
    put32(header, std::uint32_t(image.width));
    put32(header, std::uint32_t(image.height));
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8 bits, RGBA, deflate, filtered, not interlaced
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", packed);
    chunk(png, "IEND", {});

    // Through a fresh file renamed into place: a link planted at the picture's name is replaced, never
    // written through, and a picture is never seen half written.
    auto slash = path.rfind('/');
    std::string dir = slash == std::string::npos ? "." : path.substr(0, slash);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    PosixFileSystem files;
    FileResult written = replaceFile(files, dir.empty() ? "/" : dir, name,
                                     std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
    return written ? "" : path + ": cannot write the picture (" + written.error + ")";
}

} // namespace terminus
