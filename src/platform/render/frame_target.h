// An off-screen framebuffer (colour and depth) to draw a frame that no window shows: the
// driver's screenshots and the benchmarks.
#pragma once

#include <memory>
#include <string>

#include "platform/render/gl.h"

namespace engine::render {

class FrameTarget {
public:
    // Nullptr with `error` set when this GL cannot make one of that size.
    static std::unique_ptr<FrameTarget> Create(int width, int height, std::string* error);
    ~FrameTarget();

    void Bind() const;
    static void BindDefault();
    int width() const { return w_; }
    int height() const { return h_; }

private:
    FrameTarget() = default;
    GLuint fbo_ = 0, color_ = 0, depth_ = 0;
    int w_ = 0, h_ = 0;
};

}  // namespace engine::render
