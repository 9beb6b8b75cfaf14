// Text glyphs from a real font: faces opened per pixel size (regular and bold), each glyph
// rendered once into one shared coverage texture. When the texture is full it starts over
// (whatever is gathered for drawing must be drawn first: see onReset).
#pragma once

#include <SDL_ttf.h>

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include <glm/glm.hpp>

#include "platform/render/gl_texture.h"
#include "platform/render/text_layout.h"

namespace engine::render {

inline constexpr const char* kRegularFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kBoldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

class GlyphAtlas {
public:
    static constexpr int kSize = 2048;

    struct Glyph {
        glm::vec2 uv0{0.0f}, uv1{0.0f};
        glm::vec2 offset{0.0f};  // top left of the picture from the pen, y down from the baseline
        glm::vec2 size{0.0f};    // pixels; zero for a glyph with nothing to draw
    };

    class Face final : public FontMetrics {
    public:
        Face(TTF_Font* font, int key) : font_(font), key_(key) {}
        ~Face() override;
        float Advance(char32_t c) const override;
        float Kerning(char32_t left, char32_t right) const override;
        float LineHeight() const override;
        float Ascent() const override;
        TTF_Font* font() const { return font_; }
        int key() const { return key_; }

    private:
        TTF_Font* font_;
        int key_;
        mutable std::unordered_map<char32_t, float> advances_;
    };

    // Nullptr with `error` set when the font library or the font files cannot be opened.
    static std::unique_ptr<GlyphAtlas> Create(std::string* error);
    ~GlyphAtlas();

    // The face for a pixel size (clamped to 4..256); nullptr if it cannot be opened.
    Face* FaceFor(int pixelSize, bool bold);
    // The glyph's place in the texture, rendering it when new; nullptr when it cannot be drawn.
    const Glyph* GlyphFor(Face& face, char32_t c);

    GLuint texture() const { return texture_.id(); }
    // Runs just before the texture starts over.
    std::function<void()> onReset;

private:
    GlyphAtlas() = default;
    void StartOver();

    std::map<int, std::unique_ptr<Face>> faces_;  // by key: size * 2 + bold
    std::list<int> faceUse_;                      // least recently used first
    std::map<std::pair<int, char32_t>, Glyph> glyphs_;
    GlTexture texture_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    bool ttfStarted_ = false;
};

}  // namespace engine::render
