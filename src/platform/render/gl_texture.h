// Textures made from generated pictures (premultiplied RGBA) or from a single channel (the
// glyph atlas), freed with their owner.
#pragma once

#include "platform/render/gl.h"
#include "platform/render/picture.h"

namespace engine::render {

class GlTexture {
public:
    GlTexture() = default;
    ~GlTexture() { Reset(); }
    GlTexture(GlTexture&& o) noexcept { *this = std::move(o); }
    GlTexture& operator=(GlTexture&& o) noexcept;
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;

    static GlTexture FromPicture(const Picture& picture);
    // A one-channel texture of the given size, all zero (coverage only, e.g. glyphs).
    static GlTexture Coverage(int width, int height);
    // Writes one-channel rows into a coverage texture.
    void UploadCoverage(int x, int y, int width, int height, const uint8_t* rows, int pitch);

    GLuint id() const { return id_; }
    int width() const { return w_; }
    int height() const { return h_; }
    explicit operator bool() const { return id_ != 0; }
    void Reset();

private:
    GLuint id_ = 0;
    int w_ = 0, h_ = 0;
};

}  // namespace engine::render
