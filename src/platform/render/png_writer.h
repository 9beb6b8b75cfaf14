// PNG files of rendered frames, written without a compression library: the image data goes
// in stored (uncompressed) deflate blocks, which every PNG reader accepts.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine::render {

enum class PngChannels { Rgb = 3, Rgba = 4 };

// `pixels` holds height rows of width pixels, top row first, `channels` bytes per pixel.
// Empty when the sizes do not match the data or are not positive.
std::vector<uint8_t> EncodePng(int width, int height, PngChannels channels, const std::vector<uint8_t>& pixels);

// Writes the file through a temporary beside it, so a reader never sees half a picture.
// False with `error` set when it cannot be written.
bool WritePng(const std::filesystem::path& path, int width, int height, PngChannels channels,
              const std::vector<uint8_t>& pixels, std::string* error);

// The checksums the format uses (exposed for tests).
uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0);
uint32_t Adler32(const uint8_t* data, size_t size, uint32_t adler = 1);

}  // namespace engine::render
