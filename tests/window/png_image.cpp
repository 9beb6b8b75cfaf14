/*
 * Decodes a PNG into rows of RGB pixels and measures the colours inside a region of it. ReadPng
 * gathers the IDAT data, unpacks its stored deflate blocks and turns the scan lines into pixels; a
 * failure returns an Image holding only an error text. ShareNear, DistinctColours and
 * DominantColour each turn their region into pixel bounds through Scale, then visit those pixels.
 * The last two group similar colours through Key.
 */
#include "png_image.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>

namespace window_test {
namespace {

uint32_t U32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

Image Fail(std::string why) {
    Image i;
    i.error = std::move(why);
    return i;
}

struct Box {
    int x0, y0, x1, y1;
};

// Right and bottom edges are exclusive. On a 640x360 picture, the region {560, 596, 220, 44}
// becomes x 280 to 390 and y 298 to 320. Clamping the far edge to no less than the near one makes
// a region outside the picture empty, not negative.
Box Scale(const Image& image, Region r) {
    const float sx = static_cast<float>(image.width) / 1280.0f, sy = static_cast<float>(image.height) / 720.0f;
    Box b{static_cast<int>(r.x * sx), static_cast<int>(r.y * sy), static_cast<int>((r.x + r.width) * sx),
          static_cast<int>((r.y + r.height) * sy)};
    b.x0 = std::clamp(b.x0, 0, image.width);
    b.x1 = std::clamp(b.x1, b.x0, image.width);
    b.y0 = std::clamp(b.y0, 0, image.height);
    b.y1 = std::clamp(b.y1, b.y0, image.height);
    return b;
}

// Packs the top five bits of each channel into 15 bits, so keys stay below 1 << 15. For example,
// 250, 204, 51 gives 31, 25, 6 and the key 32550.
int Key(const Rgb& c) { return ((c.r >> 3) << 10) | ((c.g >> 3) << 5) | (c.b >> 3); }

}  // namespace

Image ReadPng(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Fail("cannot open " + file.string());
    const std::vector<uint8_t> png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (png.size() < 8 || std::memcmp(png.data(), sig, 8) != 0) return Fail("not a PNG");
    Image image;
    int colourType = -1;
    std::vector<uint8_t> z;
    // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte CRC, hence 12 bytes beyond
    // the data.
    for (size_t at = 8; at + 12 <= png.size();) {
        const uint32_t len = U32(&png[at]);
        if (at + 12 + len > png.size()) return Fail("a chunk runs past the end");
        const std::string type(reinterpret_cast<const char*>(&png[at + 4]), 4);
        const uint8_t* data = &png[at + 8];
        if (type == "IHDR" && len >= 13) {
            image.width = static_cast<int>(U32(data));
            image.height = static_cast<int>(U32(data + 4));
            if (data[8] != 8) return Fail("not 8 bits per channel");
            colourType = data[9];
        } else if (type == "IDAT") {
            // One zlib stream may be split over several IDAT chunks, so they are joined in file
            // order before unpacking.
            z.insert(z.end(), data, data + len);
        }
        at += 12 + len;
    }
    // Also catches a file without a usable IHDR, as the type is then still -1.
    if (colourType != 2 && colourType != 6) return Fail("neither RGB nor RGBA");
    if (z.size() < 6 || (z[0] & 0x0F) != 8) return Fail("no zlib stream");
    std::vector<uint8_t> raw;
    // Skips the two-byte zlib header.
    size_t p = 2;
    for (bool last = false; !last;) {
        if (p + 5 > z.size()) return Fail("deflate block header missing");
        last = z[p] & 1;
        if ((z[p] >> 1) != 0) return Fail("a compressed deflate block (only stored blocks are read here)");
        // The length is little-endian, and its two-byte complement follows, which makes the block
        // header five bytes.
        const unsigned n = z[p + 1] | (z[p + 2] << 8);
        if (p + 5 + n > z.size()) return Fail("deflate block runs past the end");
        raw.insert(raw.end(), z.begin() + static_cast<long>(p + 5), z.begin() + static_cast<long>(p + 5 + n));
        p += 5 + n;
    }
    const size_t bpp = colourType == 6 ? 4 : 3, row = static_cast<size_t>(image.width) * bpp;
    // Each line has a filter byte before its pixels: 1280x720 RGB needs 3841 * 720 = 2765520
    // bytes.
    if (image.width <= 0 || image.height <= 0 || raw.size() != (row + 1) * static_cast<size_t>(image.height))
        return Fail("image data of the wrong size");
    image.pixels.reserve(static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        const uint8_t* line = &raw[static_cast<size_t>(y) * (row + 1)];
        if (line[0] != 0) return Fail("a filtered scan line");
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* px = line + 1 + static_cast<size_t>(x) * bpp;
            image.pixels.push_back({px[0], px[1], px[2]});
        }
    }
    return image;
}

double ShareNear(const Image& image, Region region, Rgb c, int tolerance) {
    const Box b = Scale(image, region);
    long hits = 0, all = 0;
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x, ++all) {
            const Rgb& p = image.at(x, y);
            if (std::abs(p.r - c.r) <= tolerance && std::abs(p.g - c.g) <= tolerance &&
                std::abs(p.b - c.b) <= tolerance)
                ++hits;
        }
    // An empty region gives 0 instead of dividing by zero.
    return all ? static_cast<double>(hits) / static_cast<double>(all) : 0.0;
}

int DistinctColours(const Image& image, Region region) {
    const Box b = Scale(image, region);
    std::vector<bool> seen(1 << 15, false);
    int n = 0;
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x) {
            const int k = Key(image.at(x, y));
            if (!seen[static_cast<size_t>(k)]) {
                seen[static_cast<size_t>(k)] = true;
                ++n;
            }
        }
    return n;
}

Rgb DominantColour(const Image& image, Region region, double* share) {
    const Box b = Scale(image, region);
    std::map<int, long> counts;
    long all = 0;
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x, ++all) ++counts[Key(image.at(x, y))];
    int best = 0;
    long most = 0;
    // Keys come in ascending order, so on a tie the smallest key wins.
    for (const auto& [k, n] : counts)
        if (n > most) most = n, best = k;
    if (share) *share = all ? static_cast<double>(most) / static_cast<double>(all) : 0.0;
    // Setting bit 2 puts each channel mid-way in its group of eight: 250 comes back as 252. An
    // empty region yields 4, 4, 4 with a share of 0.
    return {((best >> 10) & 31) << 3 | 4, ((best >> 5) & 31) << 3 | 4, (best & 31) << 3 | 4};
}

}  // namespace window_test
