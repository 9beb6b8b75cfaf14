/*
 * Draws worlds into a framebuffer of its own, behind a small hidden window that serves only to
 * carry the GL context. Create finds a working video driver and context, then builds the renderer
 * on it. Each drawing call goes through Target, which makes the context current and binds a
 * framebuffer of the wanted size, and ends by binding the default one again. The context must
 * outlive the renderer and the target.
 */
#include "platform/render/offscreen_renderer.h"

#include "platform/render/gl.h"
#include "platform/render/png_writer.h"

namespace engine::render {

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::Create(std::string* error) {
    std::unique_ptr<OffscreenRenderer> r(new OffscreenRenderer());
    std::string displayWhy, offscreenWhy;
    auto attempt = [&](bool offscreen, std::string* why) {
        if (!StartVideo(offscreen, why)) return false;
        r->videoStarted_ = true;
        if (OpenGlSurface("offscreen", 64, 64, SDL_WINDOW_HIDDEN, &r->surface_, why)) return true;
        // Video has to stop before the next try, because SDL keeps its current driver for as long
        // as video is running.
        StopVideo();
        r->videoStarted_ = false;
        return false;
    };
    // The off-screen driver is tried when no display is named or the display attempt failed; each
    // reason is kept for the message.
    if (!(HasDisplay() && attempt(false, &displayWhy)) && !attempt(true, &offscreenWhy)) {
        if (error) {
            *error = "no GL context could be made";
            if (!displayWhy.empty()) *error += " (display: " + displayWhy + ")";
            if (!offscreenWhy.empty()) *error += " (off-screen: " + offscreenWhy + ")";
        }
        return nullptr;
    }
    std::string why;
    r->renderer_ = Renderer::Create(&why);
    // Returning here destroys r, which closes the surface and stops video.
    if (!r->renderer_) {
        if (error) *error = "renderer: " + why;
        return nullptr;
    }
    r->description_ = std::string(SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?") + ", " +
                      GlDescription();
    return r;
}

OffscreenRenderer::~OffscreenRenderer() {
    // The GL objects below are deleted in whichever context is current, so it has to be this one.
    if (surface_) SDL_GL_MakeCurrent(surface_.window, surface_.context);
    target_.reset();
    renderer_.reset();
    CloseGlSurface(surface_);
    if (videoStarted_) StopVideo();
}

bool OffscreenRenderer::Target(int w, int h, std::string* error) {
    SDL_GL_MakeCurrent(surface_.window, surface_.context);
    if (!target_ || target_->width() != w || target_->height() != h) {
        // The old target goes first, so that two framebuffers are not held at once. Repeated
        // frames of one size reuse the target; if creation fails, target_ stays null and the next
        // call tries again.
        target_.reset();
        target_ = FrameTarget::Create(w, h, error);
        if (!target_) return false;
    }
    target_->Bind();
    return true;
}

bool OffscreenRenderer::DrawOnly(const World& world, int w, int h, std::string* error, const FrameExtras& extras) {
    if (!Target(w, h, error)) return false;
    renderer_->Draw(world, Vec2(w, h), extras);
    // GL only queues the drawing; without this wait a benchmark would time the queueing.
    glFinish();
    FrameTarget::BindDefault();
    return true;
}

bool OffscreenRenderer::Capture(const World& world, int w, int h, std::vector<uint8_t>* rgb, std::string* error,
                                const FrameExtras& extras) {
    // On failure *rgb is left as it was. The read below names no framebuffer, so it must happen
    // before the default one is bound.
    if (!Target(w, h, error)) return false;
    renderer_->Draw(world, Vec2(w, h), extras);
    *rgb = ReadFramebufferRgb(w, h);
    FrameTarget::BindDefault();
    return true;
}

bool OffscreenRenderer::CapturePng(const World& world, const std::filesystem::path& path, int w, int h,
                                   std::string* error, const FrameExtras& extras) {
    std::vector<uint8_t> rgb;
    if (!Capture(world, w, h, &rgb, error, extras)) return false;
    return WritePng(path, w, h, PngChannels::Rgb, rgb, error);
}

}  // namespace engine::render
