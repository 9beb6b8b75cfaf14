/*
 * Opens fonts per size and weight, renders glyphs on first use and packs them into one texture
 * from left to right in shelves. GlyphFor looks a glyph up by face key and character; a new one is
 * rendered, trimmed to its visible pixels, uploaded at the shelf position and remembered. When no
 * shelf is left, StartOver drops all glyphs and begins an empty texture. Glyph pointers therefore
 * last only until the next start over, and Face pointers only until the face is evicted.
 */
#include "platform/render/glyph_atlas.h"

#include <algorithm>
#include <vector>

namespace engine::render {
namespace {

constexpr size_t kMaxFaces = 48;
// An empty pixel to the right of and below each glyph, so that linear filtering does not pick up a
// neighbour.
constexpr int kPad = 1;

}  // namespace

GlyphAtlas::Face::~Face() { TTF_CloseFont(font_); }

float GlyphAtlas::Face::Advance(char32_t c) const {
    if (auto it = advances_.find(c); it != advances_.end()) return it->second;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    // A failed lookup is remembered as width 0 and not tried again.
    if (TTF_GlyphMetrics32(font_, static_cast<Uint32>(c), &minx, &maxx, &miny, &maxy, &advance) != 0) advance = 0;
    advances_[c] = static_cast<float>(advance);
    return static_cast<float>(advance);
}

float GlyphAtlas::Face::Kerning(char32_t l, char32_t r) const {
    return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(font_, static_cast<Uint32>(l), static_cast<Uint32>(r)));
}

float GlyphAtlas::Face::LineHeight() const { return static_cast<float>(TTF_FontLineSkip(font_)); }
float GlyphAtlas::Face::Ascent() const { return static_cast<float>(TTF_FontAscent(font_)); }

std::unique_ptr<GlyphAtlas> GlyphAtlas::Create(std::string* error) {
    std::unique_ptr<GlyphAtlas> a(new GlyphAtlas());
    if (TTF_Init() != 0) {
        if (error) *error = std::string("font library: ") + TTF_GetError();
        return nullptr;
    }
    a->ttfStarted_ = true;
    // Opens both files once, so that a missing font shows up here with its path and not at the
    // first text drawn. On failure the destructor of a shuts the font library down again.
    for (const char* path : {kRegularFontPath, kBoldFontPath}) {
        TTF_Font* probe = TTF_OpenFont(path, 16);
        if (!probe) {
            if (error) *error = std::string("font ") + path + ": " + TTF_GetError() + " (install fonts-dejavu-core)";
            return nullptr;
        }
        TTF_CloseFont(probe);
    }
    a->texture_ = GlTexture::Coverage(kSize, kSize);
    return a;
}

GlyphAtlas::~GlyphAtlas() {
    // The fonts must be closed while the library is still running; left to the member destructors,
    // they would close after TTF_Quit.
    faces_.clear();
    if (ttfStarted_) TTF_Quit();
}

GlyphAtlas::Face* GlyphAtlas::FaceFor(int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, 4, 256);
    // Size and weight in one number: 24 pixels bold is 49, regular is 48.
    const int key = pixelSize * 2 + (bold ? 1 : 0);
    // Moving the key to the back keeps the front the one used longest ago.
    faceUse_.remove(key);
    faceUse_.push_back(key);
    if (auto it = faces_.find(key); it != faces_.end()) return it->second.get();
    TTF_Font* f = TTF_OpenFont(bold ? kBoldFontPath : kRegularFontPath, pixelSize);
    if (!f) return nullptr;
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    // Makes room before the new face goes in. A key whose font did not open may also be in
    // faceUse_; erasing it from faces_ does nothing and the loop takes the next.
    while (faces_.size() >= kMaxFaces && !faceUse_.empty()) {
        // Its glyphs stay in the texture until it starts over; they are only unreachable.
        faces_.erase(faceUse_.front());
        faceUse_.pop_front();
    }
    return faces_.emplace(key, std::make_unique<Face>(f, key)).first->second.get();
}

void GlyphAtlas::StartOver() {
    // Must come first: texture coordinates already gathered point into the old texture, which the
    // assignment below deletes.
    if (onReset) onReset();
    glyphs_.clear();
    texture_ = GlTexture::Coverage(kSize, kSize);
    shelfX_ = shelfY_ = shelfHeight_ = 0;
}

const GlyphAtlas::Glyph* GlyphAtlas::GlyphFor(Face& face, char32_t c) {
    // Characters the font lacks share the entry of the question mark.
    if (!TTF_GlyphIsProvided32(face.font(), static_cast<Uint32>(c))) c = U'?';
    const auto key = std::make_pair(face.key(), c);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;

    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    TTF_GlyphMetrics32(face.font(), static_cast<Uint32>(c), &minx, &maxx, &miny, &maxy, &advance);
    SDL_Surface* s = TTF_RenderGlyph32_Blended(face.font(), static_cast<Uint32>(c), SDL_Color{255, 255, 255, 255});
    Glyph g;
    // Remembered with size zero, so that the failed rendering is not repeated.
    if (!s) return &(glyphs_[key] = g);

    // The coverage, trimmed to the pixels that show.
    std::vector<uint8_t> alpha(static_cast<size_t>(s->w) * s->h);
    SDL_LockSurface(s);
    const SDL_PixelFormat* fmt = s->format;
    // The box starts inside out; x1 stays -1 when no pixel has any alpha.
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
            Uint32 px = 0;
            std::copy(row + x * 4, row + x * 4 + 4, reinterpret_cast<uint8_t*>(&px));
            const auto a = static_cast<uint8_t>((px & fmt->Amask) >> fmt->Ashift);
            alpha[static_cast<size_t>(y) * s->w + x] = a;
            if (a) {
                x0 = std::min(x0, x), y0 = std::min(y0, y);
                x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
        }
    SDL_UnlockSurface(s);
    const int surfaceW = s->w;
    SDL_FreeSurface(s);
    if (x1 < 0) return &(glyphs_[key] = g);  // a blank glyph

    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    // Too large even for an empty texture. This check also ensures that the retry after StartOver
    // finds room.
    if (w + kPad > kSize || h + kPad > kSize) return nullptr;
    // The shelf is full, so open the next below its tallest glyph. At shelfX_ 2030 a glyph 20 wide
    // needs 2051 of 2048 and wraps.
    if (shelfX_ + w + kPad > kSize) {
        shelfX_ = 0;
        shelfY_ += shelfHeight_ + kPad;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h + kPad > kSize) {
        StartOver();
        return GlyphFor(face, c);
    }
    // Starts at the first visible pixel but steps by the full surface width, as alpha still holds
    // the untrimmed picture.
    texture_.UploadCoverage(shelfX_, shelfY_, w, h, alpha.data() + static_cast<size_t>(y0) * surfaceW + x0, surfaceW);
    g.uv0 = {static_cast<float>(shelfX_) / kSize, static_cast<float>(shelfY_) / kSize};
    g.uv1 = {static_cast<float>(shelfX_ + w) / kSize, static_cast<float>(shelfY_ + h) / kSize};
    // The rendered picture starts at the pen (or left of it for a glyph that reaches back) at
    // the top of the line.
    g.offset = {static_cast<float>(std::min(minx, 0) + x0), static_cast<float>(y0) - face.Ascent()};
    g.size = {static_cast<float>(w), static_cast<float>(h)};
    shelfX_ += w + kPad;
    shelfHeight_ = std::max(shelfHeight_, h);
    return &(glyphs_[key] = g);
}

}  // namespace engine::render
