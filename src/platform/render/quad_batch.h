// Flat drawing for canvases, texts and overlays: triangles in canvas units, gathered and
// drawn together until the texture changes. Colours multiply premultiplied textures; a
// rectangle can have rounded corners, smoothed over one framebuffer pixel.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/renderers.h"
#include "platform/render/fill_geometry.h"
#include "platform/render/gl_program.h"
#include "platform/render/gl_texture.h"
#include "platform/ui/rect.h"

namespace engine::render {

class QuadBatch {
public:
    struct Vertex {
        float x, y, u, v;
        float r, g, b, a;
        float lx, ly, hx, hy;  // place inside its rect (from the centre) and the rect's half size
        float radius;          // corner radius; 0 for none
    };

    static std::unique_ptr<QuadBatch> Create(std::string* error);
    ~QuadBatch();

    // Starts a run with a projection from canvas units to clip space and the number of
    // framebuffer pixels per canvas unit (for smooth edges).
    void Begin(const glm::mat4& projection, float pixelsPerUnit);
    void End();  // draws what is gathered

    // A rectangle, whole or with the texture part uv0..uv1 (0,0 top left); `texture` 0 is
    // plain colour. `coverageOnly` textures hold one channel of coverage (glyphs).
    void Rect(const engine::Rect& r, Color c, float radius = 0.0f, GLuint texture = 0, glm::vec2 uv0 = {0, 0},
              glm::vec2 uv1 = {1, 1}, bool coverageOnly = false);
    // Triangles of a fill, with their rect coordinates mapped to uv0..uv1 of the texture.
    void Fill(const std::vector<FillVertex>& triangles, Color c, GLuint texture, glm::vec2 uv0 = {0, 0},
              glm::vec2 uv1 = {1, 1});
    // A solid disc, as a fan.
    void Disc(glm::vec2 centre, float radius, Color c);

    // Turns every point gathered from now on (a turned widget); identity by default and
    // after Begin.
    void SetTurn(const glm::mat3& turn);

    size_t drawCalls() const { return drawCalls_; }
    void ResetCounters() { drawCalls_ = 0; }

private:
    QuadBatch() = default;
    void Use(GLuint texture, bool coverageOnly);
    void Flush();
    glm::vec2 Place(float x, float y) const;

    std::unique_ptr<GlProgram> program_;
    GLint uProj_ = -1, uPixels_ = -1, uCoverage_ = -1, uTex_ = -1;
    GLuint vao_ = 0, vbo_ = 0;
    GlTexture white_;
    std::vector<Vertex> vertices_;
    GLuint texture_ = 0;
    bool coverage_ = false;
    size_t drawCalls_ = 0;
    glm::mat3 turn_{1.0f};
    bool turned_ = false;
};

}  // namespace engine::render
