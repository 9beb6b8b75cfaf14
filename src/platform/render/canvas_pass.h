// Everything drawn flat over the world, in canvas units: texts floating in the world, every
// shown canvas (bottom first, each widget after its parent and earlier siblings), the
// banner, and a full-screen ad above it all.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/core/world.h"
#include "platform/render/ad_overlay_view.h"
#include "platform/render/glyph_atlas.h"
#include "platform/render/picture_cache.h"
#include "platform/render/quad_batch.h"
#include "platform/ui/rect.h"
#include "platform/ui/text.h"

namespace engine {
class Image;
class Scrollbar;
class Slider;
}  // namespace engine

namespace engine::render {

class CanvasPass {
public:
    // Text is left out (with a log line) when no font can be opened; the rest still draws.
    static std::unique_ptr<CanvasPass> Create(PictureCache& pictures, std::string* error);

    // `pixelsPerUnit`: framebuffer pixels per canvas unit of the viewport drawn into.
    void Begin(float pixelsPerUnit);
    void End();

    void DrawWorldTexts(const World& world, const glm::mat4& viewProjection);
    // `pressed` is drawn held down.
    void DrawCanvases(const World& world, const GameObject* pressed);
    void DrawBanner(const BannerView& banner);
    // `time` (seconds) moves the pretend video.
    void DrawAdOverlay(const AdOverlayView& ad, double time);

    void DrawText(std::string_view text, const Rect& box, float fontSize, Color color, TextAnchor alignment, bool bold);
    size_t drawCalls() const { return batch_->drawCalls(); }
    bool hasText() const { return atlas_ != nullptr; }

private:
    CanvasPass() = default;
    void DrawObject(const GameObject* o, const Rect& parent, const glm::mat3& parentTurn, const GameObject* pressed);
    void DrawImage(const Image& image, const Rect& r, Color tint);
    void DrawScrollbar(const Scrollbar& bar, const Rect& r, Color tint);
    void DrawSlider(const Slider& slider, const Rect& r, Color tint);
    void DrawTurned(GLuint texture, glm::vec2 centre, float size, float degrees, Color c);

    PictureCache* pictures_ = nullptr;
    std::unique_ptr<QuadBatch> batch_;
    std::unique_ptr<GlyphAtlas> atlas_;
    float scale_ = 1.0f;
};

}  // namespace engine::render
