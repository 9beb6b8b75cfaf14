// Reading the screenshots back: a PNG decoder for what the renderer writes (8-bit RGB or RGBA,
// stored deflate blocks, filter 0 on every line), and a few questions to ask of a picture.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace window_test {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

struct Image {
    int width = 0, height = 0;
    std::vector<Rgb> pixels;  // top row first
    std::string error;        // set when the file could not be read

    bool ok() const { return error.empty() && width > 0 && height > 0; }
    const Rgb& at(int x, int y) const {
        return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    }
};

Image ReadPng(const std::filesystem::path& file);

// A region in reference-canvas units (1280x720, top left); scaled to the picture's size.
struct Region {
    float x = 0, y = 0, width = 1280, height = 720;
};

// The share (0..1) of the region's pixels within `tolerance` (per channel) of `colour`.
double ShareNear(const Image& image, Region region, Rgb colour, int tolerance);
// How many distinct colours the region holds, counted after dropping the low 3 bits.
int DistinctColours(const Image& image, Region region);
// The most common colour of the region (after dropping the low 3 bits) and its share.
Rgb DominantColour(const Image& image, Region region, double* share = nullptr);

}  // namespace window_test
