/*
 * Makes an off-screen framebuffer with a colour and a depth renderbuffer; drawing goes there after
 * Bind and back to the default framebuffer after BindDefault. Each of these calls, the destructor
 * included, needs the GL context to be current.
 */
#include "platform/render/frame_target.h"

namespace engine::render {

std::unique_ptr<FrameTarget> FrameTarget::Create(int w, int h, std::string* error) {
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    // Checked before any GL object is made, so a refused size leaves nothing to free.
    if (w <= 0 || h <= 0 || w > maxSize || h > maxSize) {
        if (error) *error = "frame size " + std::to_string(w) + "x" + std::to_string(h) + " is not possible here";
        return nullptr;
    }
    // From here the unique_ptr owns the target, so the failing return below releases the GL
    // objects through the destructor.
    std::unique_ptr<FrameTarget> t(new FrameTarget());
    t->w_ = w;
    t->h_ = h;
    glGenFramebuffers(1, &t->fbo_);
    glGenRenderbuffers(1, &t->color_);
    glGenRenderbuffers(1, &t->depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, t->color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, t->depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, t->fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t->color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t->depth_);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Unbinding comes before the status is judged, so success and failure both leave framebuffer 0
    // bound, whatever was bound before the call.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        if (error) *error = "off-screen framebuffer incomplete (status " + std::to_string(status) + ")";
        return nullptr;
    }
    return t;
}

FrameTarget::~FrameTarget() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
}

void FrameTarget::Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, fbo_); }
void FrameTarget::BindDefault() { glBindFramebuffer(GL_FRAMEBUFFER, 0); }

}  // namespace engine::render
