/*
 * Owns one GL texture name together with its size, and fills it either once from a picture or
 * piece by piece as coverage. Ownership moves and is never copied, so a name is deleted once. The
 * creating and uploading calls leave their texture bound to GL_TEXTURE_2D and change the unpack
 * alignment, so callers must not count on earlier values. A GL context must be current wherever a
 * texture is made, written or freed.
 */
#include "platform/render/gl_texture.h"

#include <utility>
#include <vector>

namespace engine::render {

GlTexture& GlTexture::operator=(GlTexture&& o) noexcept {
    if (this != &o) {
        Reset();
        // The source keeps no name, so its destructor deletes nothing.
        id_ = std::exchange(o.id_, 0);
        w_ = o.w_;
        h_ = o.h_;
    }
    return *this;
}

void GlTexture::Reset() {
    if (id_) glDeleteTextures(1, &id_);
    id_ = 0;
    w_ = h_ = 0;
}

GlTexture GlTexture::FromPicture(const Picture& pic) {
    GlTexture t;
    // An empty picture gives a texture that tests false. The pixel array itself is not checked: it
    // must hold width * height * 4 bytes.
    if (pic.empty()) return t;
    glGenTextures(1, &t.id_);
    t.w_ = pic.width;
    t.h_ = pic.height;
    glBindTexture(GL_TEXTURE_2D, t.id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pic.width, pic.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pic.rgba.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

GlTexture GlTexture::Coverage(int width, int height) {
    GlTexture t;
    glGenTextures(1, &t.id_);
    t.w_ = width;
    t.h_ = height;
    glBindTexture(GL_TEXTURE_2D, t.id_);
    std::vector<uint8_t> zero(static_cast<size_t>(width) * height, 0);
    // Rows are packed bytes. With an alignment of 4, GL would take a 5-byte row to be 8 bytes long
    // and read skewed rows.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, zero.data());
    // There are no mipmaps here, and GL's default minifying filter needs them; without this line
    // the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

void GlTexture::UploadCoverage(int x, int y, int width, int height, const uint8_t* rows, int pitch) {
    if (!id_ || width <= 0 || height <= 0) return;
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // ES 3 has no row length of its own for odd pitches: copy tight rows when needed.
    if (pitch == width) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RED, GL_UNSIGNED_BYTE, rows);
        return;
    }
    // Row r is read at r * pitch and written at r * width: with width 3 and pitch 10, row 2 goes
    // from byte 20 to byte 6.
    std::vector<uint8_t> tight(static_cast<size_t>(width) * height);
    for (int r = 0; r < height; ++r)
        std::copy(rows + static_cast<size_t>(r) * pitch, rows + static_cast<size_t>(r) * pitch + width,
                  tight.begin() + static_cast<std::ptrdiff_t>(r) * width);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RED, GL_UNSIGNED_BYTE, tight.data());
}

}  // namespace engine::render
