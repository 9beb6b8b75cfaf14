/*
 * Gathers coloured, textured triangles on the CPU and sends them to GL in as few draws as the
 * texture changes allow. Begin sets the program, blending and projection; Rect, Fill and Disc then
 * append vertices, each passing through Use, which flushes when the texture or its coverage mode
 * differs from the current one. End flushes what is left, so shapes gathered after the last change
 * appear only once it is called. Shapes come out in call order, since there is no depth test.
 */
#include "platform/render/quad_batch.h"

#include <cmath>
#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

namespace engine::render {
namespace {

const char* kVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;
layout(location = 4) in float aRadius;
uniform mat4 uProj;
out vec2 vUv;
out vec4 vColor;
out vec4 vShape;
out float vRadius;
void main() {
    vUv = aUv;
    vColor = aColor;
    vShape = aShape;
    vRadius = aRadius;
    gl_Position = uProj * vec4(aPos, 0.0, 1.0);
}
)";

// Rounded corners come from a signed distance to the rounded rectangle: vShape holds the place
// from the centre and the half size. Multiplying by uPixels turns the distance into framebuffer
// pixels, so cover is 0.5 on the edge, 1 from half a pixel inside and 0 from half a pixel outside.
// The output is premultiplied, which the blend function in Begin expects.
const char* kFragment = R"(
uniform sampler2D uTex;
uniform int uCoverage;
uniform float uPixels;
in vec2 vUv;
in vec4 vColor;
in vec4 vShape;
in float vRadius;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTex, vUv);
    if (uCoverage == 1) t = vec4(t.r);
    float cover = 1.0;
    if (vRadius > 0.0) {
        vec2 q = abs(vShape.xy) - vShape.zw + vec2(vRadius);
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vRadius;
        cover = clamp(0.5 - d * uPixels, 0.0, 1.0);
    }
    float a = vColor.a * cover;
    fragColor = t * vec4(vColor.rgb * a, a);
}
)";

}  // namespace

std::unique_ptr<QuadBatch> QuadBatch::Create(std::string* error) {
    std::unique_ptr<QuadBatch> b(new QuadBatch());
    b->program_ = GlProgram::Build(kVertex, kFragment, error);
    if (!b->program_) return nullptr;
    b->uProj_ = b->program_->Uniform("uProj");
    b->uPixels_ = b->program_->Uniform("uPixels");
    b->uCoverage_ = b->program_->Uniform("uCoverage");
    b->uTex_ = b->program_->Uniform("uTex");

    // One white pixel lets plain colour go through the same shader as textures, as sampling it
    // leaves the vertex colour unchanged.
    Picture white;
    white.width = white.height = 1;
    white.rgba = {255, 255, 255, 255};
    b->white_ = GlTexture::FromPicture(white);

    glGenVertexArrays(1, &b->vao_);
    glGenBuffers(1, &b->vbo_);
    glBindVertexArray(b->vao_);
    glBindBuffer(GL_ARRAY_BUFFER, b->vbo_);
    const GLsizei stride = sizeof(Vertex);
    auto attrib = [&](GLuint loc, GLint n, size_t offset) {
        glEnableVertexAttribArray(loc);
        glVertexAttribPointer(loc, n, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
    };
    // The locations and sizes must match the layout lines of kVertex, and the offsets follow the
    // fields of Vertex.
    attrib(0, 2, offsetof(Vertex, x));
    attrib(1, 2, offsetof(Vertex, u));
    attrib(2, 4, offsetof(Vertex, r));
    attrib(3, 4, offsetof(Vertex, lx));
    attrib(4, 1, offsetof(Vertex, radius));
    glBindVertexArray(0);
    return b;
}

QuadBatch::~QuadBatch() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

void QuadBatch::Begin(const glm::mat4& projection, float pixelsPerUnit) {
    program_->Use();
    glUniformMatrix4fv(uProj_, 1, GL_FALSE, glm::value_ptr(projection));
    glUniform1f(uPixels_, pixelsPerUnit);
    glUniform1i(uTex_, 0);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The source factor is one because colours arrive already multiplied by their alpha.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    vertices_.clear();
    texture_ = white_.id();
    coverage_ = false;
    SetTurn(glm::mat3(1.0f));
}

void QuadBatch::SetTurn(const glm::mat3& turn) {
    turn_ = turn;
    turned_ = turn != glm::mat3(1.0f);
}

// The third coordinate is 1 so that the matrix can also shift points, as a turn about a widget's
// own centre needs.
glm::vec2 QuadBatch::Place(float x, float y) const {
    return turned_ ? glm::vec2(turn_ * glm::vec3(x, y, 1.0f)) : glm::vec2(x, y);
}

void QuadBatch::End() { Flush(); }

void QuadBatch::Use(GLuint texture, bool coverageOnly) {
    if (texture == 0) {
        texture = white_.id();
        coverageOnly = false;
    }
    if (texture != texture_ || coverageOnly != coverage_) {
        // The gathered vertices belong to the old texture, so they must be drawn before texture_
        // and coverage_ change.
        Flush();
        texture_ = texture;
        coverage_ = coverageOnly;
    }
}

void QuadBatch::Flush() {
    if (vertices_.empty()) return;
    program_->Use();
    glUniform1i(uCoverage_, coverage_ ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    glBindVertexArray(0);
    ++drawCalls_;
    vertices_.clear();
}

void QuadBatch::Rect(const engine::Rect& r, Color c, float radius, GLuint texture, glm::vec2 uv0, glm::vec2 uv1,
                     bool coverageOnly) {
    // Written as negated comparisons so that a NaN size is turned away too.
    if (!(r.width > 0.0f) || !(r.height > 0.0f) || c.a <= 0.0f) return;
    Use(texture, coverageOnly);
    const float hx = r.width * 0.5f, hy = r.height * 0.5f;
    // A corner cannot exceed half the shorter side: a 100 by 40 rectangle asked for radius 30 gets
    // 20.
    radius = std::min(radius, std::min(hx, hy));
    // Only the position goes through Place. The place from the centre stays in the rectangle's own
    // axes, so corners are rounded correctly when it is turned.
    auto v = [&](float fx, float fy) {
        const glm::vec2 p = Place(r.x + r.width * fx, r.y + r.height * fy);
        vertices_.push_back({p.x, p.y, uv0.x + (uv1.x - uv0.x) * fx, uv0.y + (uv1.y - uv0.y) * fy, c.r, c.g, c.b, c.a,
                             (fx - 0.5f) * r.width, (fy - 0.5f) * r.height, hx, hy, radius});
    };
    v(0, 0), v(1, 0), v(1, 1);
    v(0, 0), v(1, 1), v(0, 1);
}

void QuadBatch::Fill(const std::vector<FillVertex>& tris, Color c, GLuint texture, glm::vec2 uv0, glm::vec2 uv1) {
    if (tris.empty() || c.a <= 0.0f) return;
    Use(texture, false);
    for (const FillVertex& f : tris) {
        const glm::vec2 p = Place(f.position.x, f.position.y);
        // The zero radius skips the edge smoothing in the shader, so the half size can be zero as
        // well.
        vertices_.push_back({p.x, p.y, uv0.x + (uv1.x - uv0.x) * f.uv.x, uv0.y + (uv1.y - uv0.y) * f.uv.y, c.r, c.g,
                             c.b, c.a, 0, 0, 0, 0, 0});
    }
}

void QuadBatch::Disc(glm::vec2 centre, float radius, Color c) {
    if (!(radius > 0.0f) || c.a <= 0.0f) return;
    // A square with a corner radius of half its side is a disc.
    Rect({centre.x - radius, centre.y - radius, 2 * radius, 2 * radius}, c, radius);
}

}  // namespace engine::render
