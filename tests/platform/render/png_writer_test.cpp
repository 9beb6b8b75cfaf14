/*
 * Checks the PNG encoder by taking its output apart with a separate reader and comparing the
 * pixels that come back. Test pixels go through EncodePng; Decode then walks the chunks, joins the
 * IDAT data, unpacks it and strips the filter bytes, and an empty error string means each step
 * held. Decode relies on the same Crc32 and Adler32 the writer's header offers, so the first test
 * ties those two to known values.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/render/png_writer.h"

namespace {

using namespace engine::render;

// PNG fields and the zlib trailer are stored high byte first, so the value is built by shifts,
// whatever the machine's own order.
uint32_t U32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

struct Decoded {
    int width = 0, height = 0, colorType = -1;
    std::vector<uint8_t> pixels;
    std::string error;
};

// A reader for what the writer makes: every chunk's CRC checked, stored deflate blocks only,
// the Adler checksum checked, scan lines with filter 0.
Decoded Decode(const std::vector<uint8_t>& png) {
    Decoded d;
    const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (png.size() < 8 || std::memcmp(png.data(), sig, 8) != 0) return d.error = "signature", d;
    std::vector<uint8_t> z;
    size_t at = 8;
    bool ended = false;
    // Twelve bytes make the smallest chunk: length, type and CRC of four each. A shorter tail ends
    // the loop and is caught by the size check after it.
    while (at + 12 <= png.size()) {
        const uint32_t len = U32(&png[at]);
        if (at + 12 + len > png.size()) return d.error = "chunk overruns", d;
        const std::string type(reinterpret_cast<const char*>(&png[at + 4]), 4);
        // The CRC covers the type and the data but not the length field, hence 4 + len bytes
        // starting at the type.
        if (Crc32(&png[at + 4], 4 + len) != U32(&png[at + 8 + len])) return d.error = "crc of " + type, d;
        const uint8_t* data = &png[at + 8];
        if (type == "IHDR") {
            d.width = static_cast<int>(U32(data));
            d.height = static_cast<int>(U32(data + 4));
            if (data[8] != 8) return d.error = "bit depth", d;
            d.colorType = data[9];
        } else if (type == "IDAT") {
            // The zlib stream may be cut between IDAT chunks at any byte, so it is joined before
            // unpacking.
            z.insert(z.end(), data, data + len);
        } else if (type == "IEND") {
            ended = true;
        }
        at += 12 + len;
    }
    if (!ended || at != png.size()) return d.error = "no clean end", d;
    if (z.size() < 6 || ((z[0] << 8) | z[1]) % 31 != 0 || (z[0] & 0x0F) != 8) return d.error = "zlib header", d;
    std::vector<uint8_t> raw;
    size_t p = 2;
    for (bool last = false; !last;) {
        if (p + 5 > z.size()) return d.error = "block header", d;
        last = z[p] & 1;
        if ((z[p] >> 1) != 0) return d.error = "not a stored block", d;
        // Deflate stores these lengths low byte first, unlike U32. The second is the first with
        // its 16 bits flipped, so 10 goes with 0xFFF5.
        const unsigned n = z[p + 1] | (z[p + 2] << 8), nn = z[p + 3] | (z[p + 4] << 8);
        if ((n ^ 0xFFFF) != nn) return d.error = "block length check", d;
        if (p + 5 + n > z.size()) return d.error = "block overruns", d;
        raw.insert(raw.end(), z.begin() + static_cast<long>(p + 5), z.begin() + static_cast<long>(p + 5 + n));
        p += 5 + n;
    }
    if (p + 4 != z.size() || U32(&z[p]) != Adler32(raw.data(), raw.size())) return d.error = "adler", d;
    const size_t bpp = d.colorType == 6 ? 4 : 3, row = static_cast<size_t>(d.width) * bpp;
    // A filter byte precedes each row: 3x5 RGB must unpack to (9 + 1) * 5 = 50 bytes.
    if (raw.size() != (row + 1) * static_cast<size_t>(d.height)) return d.error = "data size", d;
    for (int y = 0; y < d.height; ++y) {
        if (raw[y * (row + 1)] != 0) return d.error = "filter", d;
        d.pixels.insert(d.pixels.end(), raw.begin() + static_cast<long>(y * (row + 1) + 1),
                        raw.begin() + static_cast<long>((y + 1) * (row + 1)));
    }
    return d;
}

std::vector<uint8_t> Pattern(size_t n) {
    std::vector<uint8_t> v(n);
    // The i / 251 term breaks the 256-byte cycle: v[256] is 1 where v[0] is 0, so data shifted by
    // 256 bytes does not compare equal.
    for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>((i * 37 + i / 251) & 0xFF);
    return v;
}

TEST(PngWriter, ChecksumsMatchTheirKnownValues) {
    const std::string check = "123456789";
    EXPECT_EQ(Crc32(reinterpret_cast<const uint8_t*>(check.data()), check.size()), 0xCBF43926u);
    const std::string wiki = "Wikipedia";
    EXPECT_EQ(Adler32(reinterpret_cast<const uint8_t*>(wiki.data()), wiki.size()), 0x11E60398u);
    // Long runs of high bytes are where a late modulo overflows.
    const std::vector<uint8_t> ff(100000, 0xFF);
    // The reference sum is reduced after each byte. Left unreduced, b would pass 10^12 for this
    // run, far beyond 32 bits.
    uint32_t a = 1, b = 0;
    for (uint8_t x : ff) a = (a + x) % 65521, b = (b + a) % 65521;
    EXPECT_EQ(Adler32(ff.data(), ff.size()), (b << 16) | a);
}

// A stored block holds at most 65535 bytes. The 21845 pixel RGB row is 1 + 65535 = 65536 bytes
// with its filter byte, so it needs a second block.
TEST(PngWriter, RoundTripsSmallAndMultiBlockPictures) {
    struct Case {
        int w, h;
        PngChannels ch;
    };
    // 1x1; odd sizes; one past a block; a screenshot-sized frame spanning many blocks.
    for (const Case& c : {Case{1, 1, PngChannels::Rgba}, Case{3, 5, PngChannels::Rgb}, Case{21845, 1, PngChannels::Rgb},
                          Case{1280, 720, PngChannels::Rgb}, Case{300, 219, PngChannels::Rgba}}) {
        const size_t bpp = static_cast<size_t>(c.ch);
        const auto pixels = Pattern(static_cast<size_t>(c.w) * c.h * bpp);
        const Decoded d = Decode(EncodePng(c.w, c.h, c.ch, pixels));
        ASSERT_EQ(d.error, "") << c.w << "x" << c.h;
        EXPECT_EQ(d.width, c.w);
        EXPECT_EQ(d.height, c.h);
        EXPECT_EQ(d.colorType, c.ch == PngChannels::Rgba ? 6 : 2);
        EXPECT_EQ(d.pixels, pixels) << c.w << "x" << c.h;
    }
}

TEST(PngWriter, RefusesSizesThatDoNotMatchTheData) {
    // Zero width agrees with its empty data and -2 x 4 x 3 matches 24 bytes but for the sign, so
    // the sizes themselves must be refused. 2x2 RGBA needs 16 bytes; 12 would suit RGB.
    EXPECT_TRUE(EncodePng(0, 4, PngChannels::Rgb, {}).empty());
    EXPECT_TRUE(EncodePng(-2, 4, PngChannels::Rgb, std::vector<uint8_t>(24)).empty());
    EXPECT_TRUE(EncodePng(2, 2, PngChannels::Rgba, std::vector<uint8_t>(12)).empty());
}

TEST(PngWriter, WritesTheFileWholeOrSaysWhy) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's directory.
    const fs::path dir = fs::temp_directory_path() / ("png_writer_test_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const auto pixels = Pattern(4 * 3 * 3);
    std::string error;
    ASSERT_TRUE(WritePng(dir / "shot.png", 4, 3, PngChannels::Rgb, pixels, &error)) << error;
    std::ifstream in(dir / "shot.png", std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(Decode(bytes).pixels, pixels);
    EXPECT_FALSE(fs::exists(dir / "shot.png.part"));

    error.clear();
    EXPECT_FALSE(WritePng(dir / "missing" / "shot.png", 4, 3, PngChannels::Rgb, pixels, &error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
    EXPECT_FALSE(WritePng(dir / "bad.png", 4, 4, PngChannels::Rgb, pixels, &error)) << "size does not match";
    EXPECT_FALSE(fs::exists(dir / "bad.png"));
    fs::remove_all(dir);
}

}  // namespace
