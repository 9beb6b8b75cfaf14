/*
 * Draws a frame in fixed layers and reads finished frames back. Draw clears the whole framebuffer,
 * narrows the viewport and scissor to the canvas area, then lets the world pass draw before the
 * canvas pass, so texts, canvases, banner and ad cover the world in that order. The figures of
 * both passes are copied into stats_ at the end.
 */
#include "platform/render/renderer.h"

#include "platform/render/canvas_pass.h"
#include "platform/render/canvas_view.h"
#include "platform/render/gl.h"

namespace engine::render {

std::unique_ptr<Renderer> Renderer::Create(std::string* error) {
    std::unique_ptr<Renderer> r(new Renderer());
    r->pictures_ = std::make_unique<PictureCache>();
    r->world_ = WorldPass::Create(error);
    if (!r->world_) return nullptr;
    // The canvas pass is given a reference to the picture cache, so the cache has to exist first.
    r->canvas_ = CanvasPass::Create(*r->pictures_, error);
    if (!r->canvas_) return nullptr;
    return r;
}

// Defined here, where CanvasPass is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
Renderer::~Renderer() = default;

Atmosphere& Renderer::atmosphere() { return world_->atmosphere; }
bool Renderer::drawsText() const { return canvas_->hasText(); }

void Renderer::Draw(const World& world, Vec2 fb, const FrameExtras& extras) {
    const int fw = static_cast<int>(fb.x), fh = static_cast<int>(fb.y);
    glViewport(0, 0, fw, fh);
    // glClear obeys the scissor and the depth mask, so both are opened first; otherwise the area
    // outside the viewport or the old depth values could remain.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const ViewportRect vp = CanvasViewport(fb);
    if (vp.width <= 0 || vp.height <= 0) return;
    glViewport(vp.x, vp.y, vp.width, vp.height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(vp.x, vp.y, vp.width, vp.height);

    // A camera fills the whole screen, its sky included, so only the deepest one is seen: the
    // world is drawn once, through it (a kill camera over the gameplay one, the victory
    // figure's over both). Without a camera only a sky is drawn.
    const std::vector<Camera*> cameras = CamerasInDrawOrder(world);
    const Camera* top = cameras.empty() ? nullptr : cameras.back();
    world_->Draw(world, top, *pictures_);

    canvas_->Begin(CanvasScale(fb));
    if (top) canvas_->DrawWorldTexts(world, world_->viewProjection());
    canvas_->DrawCanvases(world, extras.pressedWidget);
    if (extras.banner) canvas_->DrawBanner(*extras.banner);
    if (extras.ad) canvas_->DrawAdOverlay(*extras.ad, extras.time);
    canvas_->End();

    glDisable(GL_SCISSOR_TEST);
    stats_.world = world_->stats();
    stats_.canvasDrawCalls = canvas_->drawCalls();
}

std::vector<uint8_t> ReadFramebufferRgb(int w, int h) {
    if (w <= 0 || h <= 0) return {};
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Alpha is read and then dropped, because RGBA with unsigned bytes is the combination GL ES
    // guarantees for ordinary framebuffers.
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y) {
        const uint8_t* src = rgba.data() + static_cast<size_t>(h - 1 - y) * w * 4;  // GL rows run bottom up
        uint8_t* dst = rgb.data() + static_cast<size_t>(y) * w * 3;
        for (int x = 0; x < w; ++x) {
            dst[x * 3 + 0] = src[x * 4 + 0];
            dst[x * 3 + 1] = src[x * 4 + 1];
            dst[x * 3 + 2] = src[x * 4 + 2];
        }
    }
    return rgb;
}

std::string GlDescription() {
    auto str = [](GLenum e) {
        // glGetString gives null on an error, and building a string from null is undefined.
        const auto* s = reinterpret_cast<const char*>(glGetString(e));
        return std::string(s ? s : "?");
    };
    return str(GL_VERSION) + " on " + str(GL_RENDERER);
}

}  // namespace engine::render
