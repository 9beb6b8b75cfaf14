// A picture in memory: RGBA bytes with premultiplied alpha, top row first.
#pragma once

#include <cstdint>
#include <vector>

namespace engine::render {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4

    bool empty() const { return width <= 0 || height <= 0; }
    // Premultiplied RGBA of one pixel (zeros outside).
    const uint8_t* at(int x, int y) const {
        static const uint8_t none[4] = {0, 0, 0, 0};
        if (x < 0 || y < 0 || x >= width || y >= height) return none;
        return rgba.data() + (static_cast<size_t>(y) * width + x) * 4;
    }
};

}  // namespace engine::render
