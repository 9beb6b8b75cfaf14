/*
 * Encodes pixel rows as a PNG byte stream and saves it to disk. EncodePng puts a filter byte
 * before each row, wraps the rows in a zlib stream of stored blocks and hands that to PutChunk,
 * which frames it with a length and a Crc32. WritePng calls EncodePng first, so bad sizes are
 * refused before a file is opened; it then writes a temporary and renames it into place.
 */
#include "platform/render/png_writer.h"

#include <array>
#include <cstdio>
#include <system_error>

namespace engine::render {
namespace {

const std::array<uint32_t, 256>& CrcTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            // Each entry runs one byte value through eight shift steps, low bit first, so Crc32
            // can take a whole byte per lookup. The constant is the CRC-32 polynomial in reflected
            // form, which matches the right shifts.
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

// High byte first, as PNG fields and the zlib trailer require: 256 gives 0, 0, 1, 0.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v >> 24));
    out.push_back(static_cast<uint8_t>(v >> 16));
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

void PutChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
    PutU32(out, static_cast<uint32_t>(data.size()));
    // Kept as an index, not a pointer, because the inserts below may move the buffer.
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    // The checksum covers the type and the data but not the length, hence the start at typeAt.
    PutU32(out, Crc32(out.data() + typeAt, 4 + data.size()));
}

}  // namespace

uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc) {
    const auto& t = CrcTable();
    // Inverting on entry and on exit cancels out between calls, so a result passed back as crc
    // continues the sum over the next piece.
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) crc = t[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

uint32_t Adler32(const uint8_t* data, size_t size, uint32_t adler) {
    uint32_t a = adler & 0xFFFF, b = adler >> 16;
    while (size > 0) {
        const size_t n = size < 5552 ? size : 5552;  // the most bytes before the sums can overflow
        for (size_t i = 0; i < n; ++i) {
            a += data[i];
            b += a;
        }
        a %= 65521;
        b %= 65521;
        data += n;
        size -= n;
    }
    return (b << 16) | a;
}

std::vector<uint8_t> EncodePng(int width, int height, PngChannels channels, const std::vector<uint8_t>& pixels) {
    const size_t bpp = static_cast<size_t>(channels);
    if (width <= 0 || height <= 0) return {};
    const size_t row = static_cast<size_t>(width) * bpp;
    if (pixels.size() != row * static_cast<size_t>(height)) return {};

    // Scan lines, each behind filter type 0 (none).
    std::vector<uint8_t> raw;
    raw.reserve((row + 1) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        const uint8_t* line = pixels.data() + row * static_cast<size_t>(y);
        raw.insert(raw.end(), line, line + row);
    }

    // A zlib stream of stored blocks (at most 65535 bytes each).
    std::vector<uint8_t> z;
    z.reserve(raw.size() + raw.size() / 65535 * 5 + 16);
    // The two header bytes, read as one big-endian number, must divide by 31: 0x7801 is 30721, or
    // 31 times 991.
    z.push_back(0x78);
    z.push_back(0x01);
    size_t at = 0;
    // 70000 raw bytes become a block of 65535 with flag 0, then one of 4465 with flag 1, which
    // ends the stream.
    do {
        const size_t n = std::min<size_t>(65535, raw.size() - at);
        const bool last = at + n == raw.size();
        z.push_back(last ? 1 : 0);
        // Length low byte first, then its complement: 4465 is 0x1171, written as 71 11 8E EE.
        z.push_back(static_cast<uint8_t>(n));
        z.push_back(static_cast<uint8_t>(n >> 8));
        z.push_back(static_cast<uint8_t>(~n));
        z.push_back(static_cast<uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                 raw.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
    } while (at < raw.size());
    PutU32(z, Adler32(raw.data(), raw.size()));

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> ihdr;
    PutU32(ihdr, static_cast<uint32_t>(width));
    PutU32(ihdr, static_cast<uint32_t>(height));
    ihdr.push_back(8);                                      // bits per channel
    ihdr.push_back(channels == PngChannels::Rgba ? 6 : 2);  // colour type
    ihdr.push_back(0);                                      // deflate
    ihdr.push_back(0);                                      // adaptive filtering
    ihdr.push_back(0);                                      // not interlaced
    PutChunk(out, "IHDR", ihdr);
    PutChunk(out, "IDAT", z);
    PutChunk(out, "IEND", {});
    return out;
}

bool WritePng(const std::filesystem::path& path, int width, int height, PngChannels channels,
              const std::vector<uint8_t>& pixels, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    const std::vector<uint8_t> png = EncodePng(width, height, channels, pixels);
    if (png.empty()) return fail("no picture to write");
    if (path.empty()) return fail("no file name given");
    std::filesystem::path tmp = path;
    tmp += ".part";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return fail("cannot write " + path.string() + ": " + std::generic_category().message(errno));
    const bool written = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    // Closing flushes buffered bytes, so a full disk may show only here. It is a statement of its
    // own so that the file is closed even after a short write.
    const bool closed = std::fclose(f) == 0;
    std::error_code ec;
    if (!written || !closed) {
        std::filesystem::remove(tmp, ec);
        return fail("cannot write " + path.string() + " (disk full?)");
    }
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        std::filesystem::remove(tmp, ec);
        return fail("cannot write " + path.string() + ": " + ec.message());
    }
    return true;
}

}  // namespace engine::render
