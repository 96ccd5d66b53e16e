/*
 * Writes and reads 8-bit grey PNG pictures without an outside library. encodeGreyPng puts a filter
 * byte before each row, compresses the rows as one deflate block with fixed codes, and wraps the
 * result in checksummed chunks. decodeGreyPng goes the other way: it checks and joins the chunks,
 * lets inflate unpack them to the exact size the header calls for, and then undoes the row
 * filters. The decoding side reports a problem as a sentence, and an empty string means success.
 */
#include "platform/grey_png.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace terminus {

namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// Entry l belongs to symbol 257 + l: the shortest length it stands for and, in the next table, how
// many extra bits are added to it. Length 20 falls to base 19 at entry 12, so it is symbol 269
// with the value 1 in two extra bits.
constexpr std::array<std::uint16_t, 29> kLengthBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                       15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                       67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<std::uint8_t, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                       2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
// Here the entry number is itself the five-bit code. Distance 10 falls to base 9 at entry 6, with
// the value 1 in two extra bits.
constexpr std::array<std::uint16_t, 30> kDistanceBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<std::uint8_t, 30> kDistanceExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                         6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// The furthest the last distance entry reaches: 24577 plus 8191 from its 13 extra bits.
constexpr int kMaxDistance = 32768;
constexpr int kMaxMatch = 258;

// Built once, on first use. Each entry holds the effect of eight single-bit steps, so that crc32
// can take a whole byte at a time.
const std::array<std::uint32_t, 256>& crcTable() {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

std::uint32_t crc32(std::string_view bytes) {
    std::uint32_t c = 0xffffffffu;
    for (unsigned char b : bytes) c = crcTable()[(c ^ b) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

// `a` is one plus the sum of the bytes and `b` the sum of all the values `a` takes. The single
// byte 5 makes both 6, giving 0x00060006; no bytes at all give 1.
std::uint32_t adler32(const std::vector<std::uint8_t>& bytes) {
    // The sums are reduced every 5552 bytes, the most that cannot overflow 32 bits, not at every byte.
    std::uint32_t a = 1, b = 0;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t end = std::min(bytes.size(), i + 5552);
        for (; i < end; ++i) {
            a += bytes[i];
            b += a;
        }
        a %= 65521;
        b %= 65521;
    }
    return b << 16 | a;
}

// Highest byte first, as both PNG and the checksum at the end of zlib data want it.
void put32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(char(v >> shift & 0xff));
}

// Does no bounds check: the caller must know that four bytes follow `at`. The casts through
// uint8_t stop bytes from 0x80 up being extended as negative numbers.
std::uint32_t get32(std::string_view s, std::size_t at) {
    return std::uint32_t(std::uint8_t(s[at])) << 24 | std::uint32_t(std::uint8_t(s[at + 1])) << 16 |
           std::uint32_t(std::uint8_t(s[at + 2])) << 8 | std::uint32_t(std::uint8_t(s[at + 3]));
}

// The length counts the data alone, while the checksum covers the type and the data. `type` must
// have at least four characters.
void chunk(std::string& out, const char* type, std::string_view data) {
    put32(out, std::uint32_t(data.size()));
    std::string typed = std::string(type, 4) + std::string(data);
    out += typed;
    put32(out, crc32(typed));
}

// Gathers bits into bytes from the lowest bit up and appends each full byte to the string.
// finish() must come last, or the bits of an unfinished byte are lost.
class BitWriter {
public:
    explicit BitWriter(std::string& out) : out_(out) {}
    // The lowest bit of `value` goes first. The encoder's block header, 1 in one bit and then 1 in
    // two bits, therefore makes the low bits 011.
    void bits(std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i) {
            acc_ |= ((value >> i) & 1u) << n_;
            if (++n_ == 8) flush();
        }
    }
    // Huffman codes go most significant bit first.
    void code(std::uint32_t code, int length) {
        for (int i = length - 1; i >= 0; --i) bits(code >> i & 1u, 1);
    }
    // Unused high bits of the last byte stay zero. On a byte boundary nothing is added.
    void finish() {
        if (n_ > 0) flush();
    }

private:
    void flush() {
        out_.push_back(char(acc_));
        acc_ = 0;
        n_ = 0;
    }
    std::string& out_;
    std::uint32_t acc_ = 0;
    int n_ = 0;
};

// The fixed code has four ranges with lengths of 8, 9, 7 and 8 bits. Value 200 becomes 0x190 + 56
// = 0x1c8 in nine bits, and the end mark 256 becomes seven zero bits. fixedSymbol is the inverse,
// so the two must change together.
void literal(BitWriter& w, int v) {
    if (v < 144)
        w.code(0x30u + unsigned(v), 8);
    else if (v < 256)
        w.code(0x190u + unsigned(v - 144), 9);
    else if (v < 280)
        w.code(unsigned(v - 256), 7);
    else
        w.code(0xc0u + unsigned(v - 280), 8);
}

// Needs a length of 3 to 258 and a distance of 1 to 32768; below that the searches would run off
// the front of the tables. Searching from the top gives length 258 its own entry and not 227 with
// extra bits.
void match(BitWriter& w, int length, int distance) {
    int l = 28;
    while (kLengthBase[size_t(l)] > length) --l;
    literal(w, 257 + l);
    w.bits(unsigned(length - kLengthBase[size_t(l)]), kLengthExtra[size_t(l)]);
    int d = 29;
    while (kDistanceBase[size_t(d)] > distance) --d;
    w.code(unsigned(d), 5);
    w.bits(unsigned(distance - kDistanceBase[size_t(d)]), kDistanceExtra[size_t(d)]);
}

// Counts how many bytes from `at` equal those `distance` earlier, and gives 0 when that would
// reach before the start. The count may exceed the distance, because the reader copies byte by
// byte and can use bytes it has just produced.
int matchLength(const std::vector<std::uint8_t>& raw, std::size_t at, std::size_t distance) {
    if (distance == 0 || distance > at || distance > std::size_t(kMaxDistance)) return 0;
    int n = 0;
    while (n < kMaxMatch && at + std::size_t(n) < raw.size() &&
           raw[at + std::size_t(n)] == raw[at + std::size_t(n) - distance])
        ++n;
    return n;
}

// Takes bits in the order BitWriter lays them down. Reading past the end returns false.
class BitReader {
public:
    explicit BitReader(std::string_view data) : data_(data) {}
    bool bit(std::uint32_t& out) {
        if (pos_ >= data_.size()) return false;
        out = (std::uint8_t(data_[pos_]) >> n_) & 1u;
        if (++n_ == 8) {
            n_ = 0;
            ++pos_;
        }
        return true;
    }
    bool bits(int count, std::uint32_t& out) {
        out = 0;
        for (int i = 0; i < count; ++i) {
            std::uint32_t b;
            if (!bit(b)) return false;
            out |= b << i;
        }
        return true;
    }
    // Adds to `acc` without clearing it, so that fixedSymbol can lengthen a code it has begun. A
    // caller starting a new code must pass zero.
    bool code(int count, std::uint32_t& acc) {
        for (int i = 0; i < count; ++i) {
            std::uint32_t b;
            if (!bit(b)) return false;
            acc = acc << 1 | b;
        }
        return true;
    }
    void alignToByte() {
        if (n_ != 0) {
            n_ = 0;
            ++pos_;
        }
    }
    std::size_t bytePosition() const { return pos_; }

private:
    std::string_view data_;
    std::size_t pos_ = 0;
    int n_ = 0;
};

// Reads one symbol of the fixed literal/length code.
bool fixedSymbol(BitReader& r, int& symbol) {
    // Tries seven bits, then eight, then nine; no code is the start of a longer one, so the first
    // fit is right. The bits 00110000 are over 0x17 after seven (0x18) and become 0x30 after
    // eight, which is symbol 0.
    std::uint32_t c = 0;
    if (!r.code(7, c)) return false;
    if (c <= 0x17) {
        symbol = 256 + int(c);
        return true;
    }
    if (!r.code(1, c)) return false;
    if (c >= 0x30 && c <= 0xbf) {
        symbol = int(c - 0x30);
        return true;
    }
    // Symbols 286 and 287 pass here, but have no entry in the length tables; inflate refuses them.
    if (c >= 0xc0 && c <= 0xc7) {
        symbol = 280 + int(c - 0xc0);
        return true;
    }
    if (!r.code(1, c)) return false;
    if (c >= 0x190 && c <= 0x1ff) {
        symbol = 144 + int(c - 0x190);
        return true;
    }
    return false;
}

// `expected` is the exact size wanted. It is checked before each addition to `out`, so damaged
// data cannot make the output grow beyond it. After an error `out` may hold part of the data.
std::string inflate(std::string_view zlib, std::size_t expected, std::vector<std::uint8_t>& out) {
    if (zlib.size() < 6) return "the picture data is cut short";
    const unsigned cmf = std::uint8_t(zlib[0]), flg = std::uint8_t(zlib[1]);
    // The low four bits name the method, the two bytes read as one number must divide by 31, and
    // bit 0x20 would ask for a preset dictionary. The encoder's 0x78 0x01 is 30721, or 31 times
    // 991.
    if ((cmf & 0x0f) != 8 || (cmf * 256 + flg) % 31 != 0 || (flg & 0x20))
        return "the picture data is not deflate";
    // The reader starts after the two header bytes, hence the 2 added wherever its position is
    // turned into an index into `zlib`.
    BitReader r(zlib.substr(2));
    out.clear();
    out.reserve(expected);
    for (bool last = false; !last;) {
        std::uint32_t final = 0, type = 0;
        if (!r.bits(1, final) || !r.bits(2, type)) return "the picture data is cut short";
        last = final != 0;
        if (type == 0) {
            r.alignToByte();
            std::size_t at = 2 + r.bytePosition();
            if (at + 4 > zlib.size()) return "the picture data is cut short";
            const unsigned len = std::uint8_t(zlib[at]) | std::uint8_t(zlib[at + 1]) << 8;
            const unsigned nlen = std::uint8_t(zlib[at + 2]) | std::uint8_t(zlib[at + 3]) << 8;
            // The length is stored twice, the second time with all its bits flipped.
            if ((len ^ 0xffffu) != nlen) return "a stored block of the picture is damaged";
            if (at + 4 + len > zlib.size() || out.size() + len > expected)
                return "the picture data does not fit";
            out.insert(out.end(), zlib.begin() + long(at + 4), zlib.begin() + long(at + 4 + len));
            // The block was copied straight from `zlib`, so the reader is moved past its four
            // length bytes and its data to meet the next block header.
            std::uint32_t skip;
            for (unsigned i = 0; i < (4 + len) * 8; ++i) r.bit(skip);
            continue;
        }
        // Blocks that carry their own code tables are refused, so a valid PNG from another program
        // may not load.
        if (type != 1) return "the picture uses codes this game never writes";
        for (;;) {
            int symbol = 0;
            if (!fixedSymbol(r, symbol)) return "the picture data is damaged";
            if (symbol < 256) {
                if (out.size() >= expected) return "the picture data does not fit";
                out.push_back(std::uint8_t(symbol));
                continue;
            }
            if (symbol == 256) break;
            const int l = symbol - 257;
            if (l >= 29) return "the picture data is damaged";
            std::uint32_t extra = 0, dcode = 0, dextra = 0;
            // The order is fixed by the format: length extra bits, distance code, distance extra
            // bits. Codes 30 and 31 fit in five bits but have no table entry.
            if (!r.bits(kLengthExtra[size_t(l)], extra) || !r.code(5, dcode) || dcode >= 30 ||
                !r.bits(kDistanceExtra[dcode], dextra))
                return "the picture data is damaged";
            const std::size_t length = kLengthBase[size_t(l)] + extra,
                              distance = kDistanceBase[dcode] + dextra;
            if (distance > out.size() || out.size() + length > expected) return "the picture data is damaged";
            // One byte at a time, because source and target may overlap: distance 1 with length 5
            // repeats the last byte five times.
            for (std::size_t i = 0; i < length; ++i) out.push_back(out[out.size() - distance]);
        }
    }
    // The checksum starts on the next whole byte after the last block.
    r.alignToByte();
    const std::size_t at = 2 + r.bytePosition();
    if (at + 4 > zlib.size()) return "the picture data is cut short";
    if (get32(zlib, at) != adler32(out)) return "the picture data fails its checksum";
    if (out.size() != expected) return "the picture data is cut short";
    return "";
}

// Picks the neighbour nearest to a + b - c, with ties going to a, then b. For a = 10, b = 20, c =
// 12 the sum is 18, the differences are 8, 2 and 6, and b wins. Another tie order would decode
// some pixels wrongly.
int paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

} // namespace

// `pixels` must hold width times height bytes, row after row. The stride counts the filter byte,
// so looking back one stride lands on the same column of the row above.
std::string encodeGreyPng(const GreyImage& image) {
    const std::size_t stride = std::size_t(image.width) + 1;
    std::vector<std::uint8_t> raw;
    raw.reserve(stride * std::size_t(image.height));
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(0); // no filter: the row above is matched by the compressor instead
        const auto row = image.pixels.begin() + long(std::size_t(y) * std::size_t(image.width));
        raw.insert(raw.end(), row, row + image.width);
    }
    std::string z = {char(0x78), char(0x01)};
    BitWriter w(z);
    w.bits(1, 1); // the last block
    w.bits(1, 2); // fixed codes
    for (std::size_t i = 0; i < raw.size();) {
        // Two distances are tried: 1 for a run of one shade, and a stride for a repeat of the row
        // above. In a white 4 by 2 picture the first row is two literals and a run of 3, and the
        // whole second row is one match of 5.
        const int run = matchLength(raw, i, 1), above = matchLength(raw, i, stride);
        const int length = std::max(run, above);
        // Three is the shortest match deflate can express. On a tie the run is taken, as distance
        // 1 needs no extra bits.
        if (length >= 3) {
            match(w, length, length == run ? 1 : int(stride));
            i += std::size_t(length);
        } else {
            literal(w, raw[i++]);
        }
    }
    // The end mark closes the block, and the last byte must be filled before the checksum is
    // appended.
    literal(w, 256);
    w.finish();
    put32(z, adler32(raw));

    std::string png(reinterpret_cast<const char*>(kSignature), sizeof kSignature);
    std::string header;
    put32(header, std::uint32_t(image.width));
    put32(header, std::uint32_t(image.height));
    // The length is given because the text holds zero bytes, at which a plain C string would end.
    header +=
        std::string("\x08\x00\x00\x00\x00", 5); // 8 bits, greyscale, deflate, filtered rows, not interlaced
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", z);
    chunk(png, "IEND", "");
    return png;
}

// `out` is cleared first, but its size is set before the pixels are decoded, so it should be used
// only when the result is empty.
std::string decodeGreyPng(std::string_view data, GreyImage& out, std::size_t maxPixels) {
    out = GreyImage{};
    if (data.size() < 8 ||
        data.substr(0, 8) != std::string_view(reinterpret_cast<const char*>(kSignature), 8))
        return "it is not a PNG file";
    std::size_t at = 8;
    std::string idat;
    bool header = false, end = false;
    while (!end) {
        // A chunk takes at least 12 bytes: length, type and checksum. With that known, the
        // subtraction in the next check cannot wrap below zero.
        if (at + 12 > data.size()) return "it is cut short";
        const std::uint32_t length = get32(data, at);
        if (length > data.size() - at - 12) return "a chunk runs past the end of the file";
        const std::string_view typed = data.substr(at + 4, 4 + length);
        if (get32(data, at + 8 + length) != crc32(typed)) return "a chunk fails its checksum";
        const std::string_view type = typed.substr(0, 4), body = typed.substr(4);
        at += 12 + length;
        if (!header && type != "IHDR") return "it does not begin with its header";
        if (type == "IHDR") {
            if (header || body.size() != 13) return "its header is damaged";
            header = true;
            const std::uint32_t w = get32(body, 0), h = get32(body, 4);
            // The product is taken in 64 bits and held to maxPixels before anything is allocated
            // for the picture.
            if (w == 0 || h == 0 || w > 65535 || h > 65535 || std::uint64_t(w) * h > maxPixels)
                return "its size is not one of a memo sheet";
            if (body.substr(8) != std::string_view("\x08\x00\x00\x00\x00", 5))
                return "it is not an 8-bit grey picture without interlacing";
            out.width = int(w);
            out.height = int(h);
        } else if (type == "IDAT") {
            // The compressed data may be split over several chunks at any byte, so it is joined
            // before unpacking.
            idat += body;
        } else if (type == "IEND") {
            end = true;
        } else if ((std::uint8_t(type[0]) & 0x20) == 0) {
            // A capital first letter, with bit 0x20 clear, marks a chunk needed to show the
            // picture: PLTE is refused, while tEXt is skipped.
            return "it has a chunk this game does not know";
        }
    }
    if (at != data.size()) return "there is data after its end";
    const std::size_t stride = std::size_t(out.width) + 1;
    std::vector<std::uint8_t> raw;
    // Success means exactly one stride of bytes for each row, which the indexing below relies on.
    if (std::string why = inflate(idat, stride * std::size_t(out.height), raw); !why.empty()) return why;
    out.pixels.assign(std::size_t(out.width) * std::size_t(out.height), 0);
    for (int y = 0; y < out.height; ++y) {
        const std::uint8_t filter = raw[std::size_t(y) * stride];
        if (filter > 4) return "a row of the picture has an unknown filter";
        std::uint8_t* row = out.pixels.data() + std::size_t(y) * std::size_t(out.width);
        const std::uint8_t* prior = y > 0 ? row - out.width : nullptr;
        const std::uint8_t* in = raw.data() + std::size_t(y) * stride + 1;
        if (filter == 0) {
            // What the writer makes: the row as it is.
            std::copy(in, in + out.width, row);
            continue;
        }
        // Must run left to right and top to bottom, since the prediction uses pixels already
        // restored. Neighbours outside the picture count as 0.
        for (int x = 0; x < out.width; ++x) {
            const int a = x > 0 ? row[x - 1] : 0, b = prior ? prior[x] : 0,
                      c = x > 0 && prior ? prior[x - 1] : 0;
            const int predicted = filter == 0   ? 0
                                  : filter == 1 ? a
                                  : filter == 2 ? b
                                  : filter == 3 ? (a + b) / 2
                                                : paeth(a, b, c);
            // The sum wraps at 256, as the filters require: 200 + 100 gives 44.
            row[x] = std::uint8_t(in[x] + predicted);
        }
    }
    return "";
}

} // namespace terminus
