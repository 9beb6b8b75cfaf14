/*
 * Draws one frame of the 3D scene with OpenGL from programs, meshes and buffers built once in
 * Create. Draw picks the light and the view first, because culling, detail choice, sorting and
 * shading read the eye, axes and matrices these leave in members. Renderers are then turned into
 * instance records, split into a solid and a see-through list, and uploaded in runs that share a
 * mesh and winding. Solid shapes go first to fill the depth buffer, the sky fills what is left,
 * and blended shapes, lines and sprites follow. GL state carries over from step to step, so the
 * steps cannot be reordered freely.
 */
#include "platform/render/world_pass.h"

#include "platform/core/screen.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/game_object.h"
#include "platform/core/renderers.h"
#include "platform/render/sprite_fit.h"

namespace engine::render {

// One shape to draw. The gpu part alone is uploaded; the other fields stay on the CPU to choose
// the mesh, winding and order.
struct WorldPass::Instance {
    // Floats only, so there is no padding: 16 + 9 + 4 + 1 = 30 floats, 120 bytes. BindInstances
    // describes this layout to GL by offset, so a new field also needs an attribute there, a
    // location in kMeshVertex and a wider loop in Create.
    struct Gpu {
        float model[16];
        float normal[9];
        float color[4];
        float unlit;
    } gpu;
    Shape shape;
    bool coarse;    // covers few pixels
    bool mirrored;  // a negative scale turns the triangles' winding around
    // Distance along the camera's forward axis, not straight to the eye; negative behind the
    // camera.
    float depth;
};

namespace {

// Locations 0 and 1 advance per vertex, 2 to 10 once per instance. A matrix attribute takes one
// location per column, hence iM0 to iM3 and iN0 to iN2. The normal may arrive at any length, as
// the fragment shader normalizes it.
const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iM0;
layout(location = 3) in vec4 iM1;
layout(location = 4) in vec4 iM2;
layout(location = 5) in vec4 iM3;
layout(location = 6) in vec3 iN0;
layout(location = 7) in vec3 iN1;
layout(location = 8) in vec3 iN2;
layout(location = 9) in vec4 iColor;
layout(location = 10) in float iUnlit;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
out float vUnlit;
void main() {
    vec4 w = mat4(iM0, iM1, iM2, iM3) * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = mat3(iN0, iN1, iN2) * aNormal;
    vColor = iColor;
    vUnlit = iUnlit;
    gl_Position = uViewProj * w;
}
)";

// Back faces flip the normal, so a plane seen from behind is lit for the side in view; this relies
// on glFrontFace matching the instance's winding. Unlit shapes skip the lighting but still get
// fog. Fog grows with the square of the way through its range: from 40 to 180, a point at 110 is
// halfway and takes a quarter of the fog colour. The output colour is multiplied by alpha, as the
// GL_ONE blend in DrawClearShapes expects.
const char* kMeshFragment = R"(
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
uniform vec3 uFogColor;
uniform vec3 uEye;
uniform vec2 uFog;
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
in float vUnlit;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 c = vColor.rgb;
    if (vUnlit < 0.5) {
        float diffuse = max(dot(n, -uLightDir), 0.0);
        vec3 ambient = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5);
        vec3 toEye = normalize(uEye - vWorld);
        float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * 0.15;
        c = c * (ambient * 0.6 + uLightColor * diffuse * 0.7) + vec3(rim);
    }
    float f = clamp((length(vWorld - uEye) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    c = mix(c, uFogColor, f * f);
    fragColor = vec4(c * vColor.a, vColor.a);
}
)";

// Needs no vertex buffer: the ids 0, 1 and 2 give (-1,-1), (3,-1) and (-1,3), one triangle that
// covers the whole clip square. Each corner is taken back to the far plane in world space, and the
// eye is subtracted to get a view ray.
const char* kSkyVertex = R"(
uniform mat4 uInvViewProj;
uniform vec3 uEye;
out vec3 vDir;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vec4 w = uInvViewProj * vec4(p, 1.0, 1.0);
    vDir = w.xyz / w.w - uEye;
    // On the far plane (z = w): drawn after the solid shapes, it fills only what they left.
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Above the horizon the colour climbs to the top colour; below, it reaches the ground colour by
// d.y = -0.2, since 0.2 * 5 = 1. The sun lies opposite to the light's travel: the power of 300
// gives a tight disc, the power of 12 a wide, faint glow.
const char* kSkyFragment = R"(
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
in vec3 vDir;
out vec4 fragColor;
void main() {
    vec3 d = normalize(vDir);
    vec3 c = d.y >= 0.0 ? mix(uHorizon, uTop, pow(d.y, 0.6)) : mix(uHorizon, uGround, clamp(-d.y * 5.0, 0.0, 1.0));
    float sun = max(dot(d, -uLightDir), 0.0);
    c += uLightColor * (pow(sun, 300.0) * 0.8 + pow(sun, 12.0) * 0.12);
    fragColor = vec4(c, 1.0);
}
)";

// Positions arrive already in world space, so sprites and lines of different objects can share one
// draw call.
const char* kFlatVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vUv = aUv;
    vColor = aColor;
    vWorld = aPos;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// The vertex colour is multiplied by its alpha here, while the texel is used as it is, so the
// blend needs textures whose colour already carries their alpha. Fog is scaled by the resulting
// alpha too; otherwise the clear parts of a sprite would show as a fog-coloured rectangle.
const char* kFlatFragment = R"(
uniform sampler2D uTex;
uniform vec3 uFogColor;
uniform vec3 uEye;
uniform vec2 uFog;
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTex, vUv) * vec4(vColor.rgb * vColor.a, vColor.a);
    float f = clamp((length(vWorld - uEye) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    t.rgb = mix(t.rgb, uFogColor * t.a, f * f);
    fragColor = t;
}
)";

// glm stores matrices column by column, which is the order in which the instance attributes read
// them back.
void Put(float* out, const glm::mat4& m) { std::copy(glm::value_ptr(m), glm::value_ptr(m) + 16, out); }
void Put(float* out, const glm::mat3& m) { std::copy(glm::value_ptr(m), glm::value_ptr(m) + 9, out); }

// Tiny rounding below full alpha still counts as solid, so such shapes keep writing depth and stay
// out of the distance sort.
bool Transparent(const Material& m) { return m.transparent || m.color.a < 0.999f; }

void SetVec3(GLint loc, const glm::vec3& v) { glUniform3f(loc, v.x, v.y, v.z); }

// Below this radius on the reference canvas a round shape gets its coarse mesh.
constexpr float kCoarseBelowUnits = 28.0f;

// The six planes of a view volume (inside: dot(n, p) + d >= 0).
struct Frustum {
    glm::vec4 planes[6];
    // A point is inside when -w <= x, y, z <= w in clip space, so each plane is the matrix's w row
    // plus or minus another row. The lower z bound of -w assumes a projection with a -1 to 1 depth
    // range.
    explicit Frustum(const glm::mat4& m) {
        // glm indexes by column first, so a row has to be gathered across the four columns.
        auto row = [&](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
        const glm::vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
        const glm::vec4 raw[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
        // Dividing by the normal's length makes dot(n, p) + d a distance in world units, which
        // Sees compares with a radius. The floor avoids dividing by zero.
        for (int i = 0; i < 6; ++i) planes[i] = raw[i] / std::max(glm::length(glm::vec3(raw[i])), 1e-12f);
    }
    // Errs towards drawing: a sphere is refused only when it lies wholly behind one plane, so one
    // just outside a corner of the view can still pass.
    bool Sees(const glm::vec3& c, float radius) const {
        for (const glm::vec4& p : planes)
            if (glm::dot(glm::vec3(p), c) + p.w < -radius) return false;
        return true;
    }
};

}  // namespace

std::vector<Camera*> CamerasInDrawOrder(const World& world) {
    std::vector<Camera*> cameras = world.FindObjectsOfType<Camera>();
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

// Needs a current GL context. If a program fails to build, the result is null and the half-built
// pass is destroyed on return.
std::unique_ptr<WorldPass> WorldPass::Create(std::string* error) {
    std::unique_ptr<WorldPass> p(new WorldPass());
    p->mesh_ = GlProgram::Build(kMeshVertex, kMeshFragment, error);
    if (!p->mesh_) return nullptr;
    p->sky_ = GlProgram::Build(kSkyVertex, kSkyFragment, error);
    if (!p->sky_) return nullptr;
    p->flat_ = GlProgram::Build(kFlatVertex, kFlatFragment, error);
    if (!p->flat_) return nullptr;

    glGenBuffers(1, &p->instanceVbo_);
    for (Shape s : {Shape::Box, Shape::Sphere, Shape::Capsule, Shape::Cylinder, Shape::Plane, Shape::Cone})
        for (int coarse = 0; coarse < 2; ++coarse) {
            if (s == Shape::Capsule) continue;  // drawn with the cylinder and sphere meshes
            const MeshData data = BuildUnitMesh(s, coarse == 1);
            // The shape's enum value is the index here and in DrawInstances. The capsule's row
            // stays zero, so a capsule must be split before it reaches an instance list.
            ShapeMesh& m = p->shapes_[static_cast<int>(s)][coarse];
            glGenVertexArrays(1, &m.vao);
            glGenBuffers(1, &m.vbo);
            glGenBuffers(1, &m.ibo);
            glBindVertexArray(m.vao);
            glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                         data.vertices.data(), GL_STATIC_DRAW);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                                  reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                                  reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
            // The vertex array remembers the index buffer bound while it is active, so this must
            // come after glBindVertexArray and the array must be unbound before another index
            // buffer is bound.
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
            // Indices are 16 bits wide, matching GL_UNSIGNED_SHORT in DrawInstances; a unit mesh
            // can address at most 65536 vertices.
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint16_t)),
                         data.indices.data(), GL_STATIC_DRAW);
            m.indexCount = static_cast<GLsizei>(data.indices.size());
            glBindBuffer(GL_ARRAY_BUFFER, p->instanceVbo_);
            // The divisor of 1 makes these step per instance. Their pointers are left to
            // BindInstances, because the start offset changes with each run.
            for (GLuint loc = 2; loc <= 10; ++loc) {
                glEnableVertexAttribArray(loc);
                glVertexAttribDivisor(loc, 1);
            }
            glBindVertexArray(0);
        }
    // Holds no attributes, but a core profile refuses to draw without a vertex array bound.
    glGenVertexArrays(1, &p->skyVao_);

    glGenVertexArrays(1, &p->flatVao_);
    glGenBuffers(1, &p->flatVbo_);
    glBindVertexArray(p->flatVao_);
    glBindBuffer(GL_ARRAY_BUFFER, p->flatVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(FlatVertex),
                          reinterpret_cast<const void*>(offsetof(FlatVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(FlatVertex),
                          reinterpret_cast<const void*>(offsetof(FlatVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(FlatVertex),
                          reinterpret_cast<const void*>(offsetof(FlatVertex, r)));
    glBindVertexArray(0);

    // One white pixel stands in where there is no texture: multiplying by it leaves the vertex
    // colour unchanged, so lines can use the sprite program.
    Picture white;
    white.width = white.height = 1;
    white.rgba = {255, 255, 255, 255};
    p->white_ = GlTexture::FromPicture(white);
    return p;
}

// The GL context must still be current. Zero names are skipped because Create may have stopped
// early and the capsule's meshes are never made.
WorldPass::~WorldPass() {
    for (auto& lods : shapes_)
        for (ShapeMesh& m : lods) {
            if (m.vao) glDeleteVertexArrays(1, &m.vao);
            if (m.vbo) glDeleteBuffers(1, &m.vbo);
            if (m.ibo) glDeleteBuffers(1, &m.ibo);
        }
    if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
    if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
    if (flatVao_) glDeleteVertexArrays(1, &flatVao_);
    if (flatVbo_) glDeleteBuffers(1, &flatVbo_);
}

void WorldPass::DrawSky(const glm::mat4& invViewProj, const glm::vec3& eye) {
    sky_->Use();
    glUniformMatrix4fv(sky_->Uniform("uInvViewProj"), 1, GL_FALSE, glm::value_ptr(invViewProj));
    SetVec3(sky_->Uniform("uEye"), eye);
    SetVec3(sky_->Uniform("uTop"), atmosphere.skyTop);
    SetVec3(sky_->Uniform("uHorizon"), atmosphere.horizon);
    SetVec3(sky_->Uniform("uGround"), atmosphere.ground);
    SetVec3(sky_->Uniform("uLightDir"), lightDir_);
    SetVec3(sky_->Uniform("uLightColor"), lightColor_);
    // Only where the depth is still the cleared far plane: the sky's gradient and sun are
    // worked out for the pixels nothing solid covers, not for the whole screen.
    glEnable(GL_DEPTH_TEST);
    // The sky's depth equals the cleared value of 1, so GL_LESS would reject it everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    ++stats_.drawCalls;
}

// Points the instance attributes at the run starting at `first`. The offset does the work of a
// base instance: with 120 bytes per record, a run starting at 10 begins at byte 1200. The vertex
// array must be bound first, since it is what records the pointers.
void WorldPass::BindInstances(const ShapeMesh& mesh, size_t first) {
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const GLsizei stride = sizeof(Instance::Gpu);
    const size_t base = first * sizeof(Instance::Gpu);
    auto at = [&](size_t offset) { return reinterpret_cast<const void*>(base + offset); };
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(2 + c, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance::Gpu, model) + c * 16));
    for (GLuint c = 0; c < 3; ++c)
        glVertexAttribPointer(6 + c, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance::Gpu, normal) + c * 12));
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance::Gpu, color)));
    glVertexAttribPointer(10, 1, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance::Gpu, unlit)));
}

// Draws runs of instances of one shape and winding at a time. Opaque lists come sorted by
// shape (few long runs); see-through lists by distance (runs only where neighbours match).
void WorldPass::DrawInstances(const std::vector<Instance>& list) {
    if (list.empty()) return;
    // The whole list goes up in one upload and the runs below index into it. For box, box, sphere
    // the loop draws two instances from 0, then one from 2.
    std::vector<Instance::Gpu> gpu;
    gpu.reserve(list.size());
    for (const Instance& i : list) gpu.push_back(i.gpu);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(gpu.size() * sizeof(Instance::Gpu)), gpu.data(),
                 GL_STREAM_DRAW);
    for (size_t at = 0; at < list.size();) {
        size_t end = at + 1;
        while (end < list.size() && list[end].shape == list[at].shape && list[end].coarse == list[at].coarse &&
               list[end].mirrored == list[at].mirrored)
            ++end;
        const ShapeMesh& mesh = shapes_[static_cast<int>(list[at].shape)][list[at].coarse ? 1 : 0];
        if (list[at].shape == Shape::Plane)
            glDisable(GL_CULL_FACE);  // a plane shows both sides
        else
            glEnable(GL_CULL_FACE);
        // Our view keeps x right, y up and z forward, so outward faces reach the screen
        // clockwise; a mirrored instance reaches it the other way.
        glFrontFace(list[at].mirrored ? GL_CCW : GL_CW);
        BindInstances(mesh, at);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr,
                                static_cast<GLsizei>(end - at));
        ++stats_.drawCalls;
        at = end;
    }
    glBindVertexArray(0);
    // Back to GL's default winding for whatever draws next; culling is left as the last run set
    // it, and later steps switch it off themselves.
    glFrontFace(GL_CCW);
}

// Draws a plain triangle list with the program and texture unit set up by UseFlat. An empty list
// costs nothing, so callers can flush without checking; texture 0 means plain white.
void WorldPass::DrawFlat(const std::vector<FlatVertex>& verts, GLuint texture) {
    if (verts.empty()) return;
    glBindTexture(GL_TEXTURE_2D, texture ? texture : white_.id());
    glBindVertexArray(flatVao_);
    glBindBuffer(GL_ARRAY_BUFFER, flatVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(FlatVertex)), verts.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(verts.size()));
    glBindVertexArray(0);
    ++stats_.drawCalls;
}

void WorldPass::Draw(const World& world, const Camera* camera, PictureCache& pictures) {
    stats_ = {};
    PickLight(world);
    // Must precede GatherShapes, which culls against viewProj_ and measures depth from eye_ along
    // camForward_.
    const glm::mat4 proj = SetView(camera);
    if (camera) {
        GatherShapes(world, proj);
        DrawSolidShapes(*camera);
    }
    DrawSky(glm::inverse(viewProj_), eye_);
    if (camera) {
        DrawClearShapes();
        UseFlat(*camera);
        DrawLines(world);
        DrawSprites(world, pictures);
    }
    // The blended steps left depth writes off, and glClear obeys that mask: without this the next
    // depth clear would do nothing.
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
}

// The first light of the scene, else the atmosphere's.
void WorldPass::PickLight(const World& world) {
    lightDir_ = glm::normalize(atmosphere.lightDirection);
    lightColor_ = atmosphere.lightColor;
    for (Light* l : world.FindObjectsOfType<Light>()) {
        const Vec3 f = l->transform().forward();
        // A light with no usable direction keeps the atmosphere's direction but still supplies its
        // own colour below.
        if (glm::dot(f, f) > 1e-8f) lightDir_ = glm::normalize(f);
        // Intensity scales the colour and may push it above 1; a negative one counts as dark
        // rather than subtracting light.
        lightColor_ = glm::vec3(l->color.r, l->color.g, l->color.b) * std::max(l->intensity, 0.0f);
        break;
    }
}

// The view of the camera (or a fixed one without); returns the projection.
glm::mat4 WorldPass::SetView(const Camera* camera) {
    glm::mat4 view(1.0f), proj(1.0f);
    camRight_ = glm::vec3(1, 0, 0), camUp_ = glm::vec3(0, 1, 0), camForward_ = glm::vec3(0, 0, 1);
    if (camera) {
        view = camera->viewMatrix();
        proj = camera->projectionMatrix();
        eye_ = camera->transform().position();
        camRight_ = camera->transform().right();
        camUp_ = camera->transform().up();
        camForward_ = camera->transform().forward();
    } else {
        eye_ = glm::vec3(0.0f);
        view = glm::lookAtLH(eye_, glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
        proj = glm::perspectiveLH_NO(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, 500.0f);
    }
    viewProj_ = proj * view;
    // proj[1][1] is the cotangent of half the vertical field of view. At 60 degrees it is 1.732,
    // so a canvas 1080 high gives about 935 units; dividing by depth gives the size further away.
    unitsPerWorldAtOne_ = proj[1][1] * Screen::height() * 0.5f;
    return proj;
}

// Every renderer in view as instances, the solid ones sorted by shape, the see-through ones
// far to near.
void WorldPass::GatherShapes(const World& world, const glm::mat4& proj) {
    opaque_.clear();
    clear_.clear();
    const Frustum frustum(viewProj_);
    const float unitsPerWorldAtOne = unitsPerWorldAtOne_;
    auto add = [&](const glm::mat4& model, const MeshRenderer& r, Shape shape) {
        // A sphere around the unit cube the shape fills.
        const float radius = 0.8661f * std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                                 glm::length(glm::vec3(model[2]))});
        const glm::vec3 centre(model[3]);
        if (!frustum.Sees(centre, radius)) {
            ++stats_.culled;
            return;
        }
        Instance i{};
        Put(i.gpu.model, model);
        const glm::mat3 m3(model);
        const float det = glm::determinant(m3);
        // Also keeps the inverse below from dividing by zero. The determinant is a volume, so a
        // uniform scale under 0.0001 is dropped as well.
        if (std::abs(det) < 1e-12f) return;  // squashed flat: nothing to see
        // The inverse transpose keeps normals perpendicular under uneven scale: a shape stretched
        // by 2 along x has the x of its normals halved.
        Put(i.gpu.normal, glm::transpose(glm::inverse(m3)));
        const Color& c = r.material.color;
        i.gpu.color[0] = c.r, i.gpu.color[1] = c.g, i.gpu.color[2] = c.b, i.gpu.color[3] = c.a;
        i.gpu.unlit = r.material.unlit ? 1.0f : 0.0f;
        i.shape = shape;
        i.mirrored = det < 0.0f;
        i.depth = glm::dot(centre - eye_, camForward_);
        // Radius on the canvas at this depth. With 935 units at distance 1, a unit box (radius
        // 0.866) turns coarse beyond a depth of about 29. Centres level with or behind the eye
        // keep the fine mesh, which also avoids dividing by zero.
        i.coarse = i.depth > 0.0f && radius * unitsPerWorldAtOne / i.depth < kCoarseBelowUnits;
        (Transparent(r.material) ? clear_ : opaque_).push_back(i);
        ++stats_.instances;
    };
    for (MeshRenderer* r : world.FindObjectsOfType<MeshRenderer>()) {
        if (r->material.color.a <= 0.0f) continue;
        const Transform& t = r->transform();
        // Read from right to left: the unit shape is sized, then moved by the offset, both in the
        // object's own space, and then placed in the world.
        const glm::mat4 model = t.localToWorld() * glm::translate(glm::mat4(1.0f), r->offset) *
                                glm::scale(glm::mat4(1.0f), r->size);
        ++stats_.meshes;
        if (r->shape != Shape::Capsule) {
            add(model, *r, r->shape);
            continue;
        }
        // The split works on the size in world units with signs dropped; a mirrored scale still
        // reaches the parts through `model`. When there is no cylinder, a single sphere is the
        // whole shape.
        const CapsuleParts parts = SplitCapsule(glm::abs(t.lossyScale() * r->size));
        add(model * parts.top, *r, Shape::Sphere);
        if (parts.hasCylinder) {
            add(model * parts.bottom, *r, Shape::Sphere);
            add(model * parts.cylinder, *r, Shape::Cylinder);
        }
    }
    // These keys must be the ones DrawInstances compares to find a run. With five meshed shapes,
    // two levels of detail and two windings, the solid list takes at most 20 draw calls.
    std::stable_sort(opaque_.begin(), opaque_.end(), [](const Instance& a, const Instance& b) {
        if (a.shape != b.shape) return a.shape < b.shape;
        if (a.coarse != b.coarse) return a.coarse < b.coarse;
        return a.mirrored < b.mirrored;
    });
    std::stable_sort(clear_.begin(), clear_.end(),
                     [](const Instance& a, const Instance& b) { return a.depth > b.depth; });
}

// The solid shapes, which fill the depth buffer the sky is tested against.
void WorldPass::DrawSolidShapes(const Camera& camera) {
    mesh_->Use();
    glUniformMatrix4fv(mesh_->Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj_));
    SetVec3(mesh_->Uniform("uLightDir"), lightDir_);
    SetVec3(mesh_->Uniform("uLightColor"), lightColor_);
    SetVec3(mesh_->Uniform("uSkyColor"), atmosphere.horizon);
    SetVec3(mesh_->Uniform("uGroundColor"), atmosphere.ground);
    SetVec3(mesh_->Uniform("uFogColor"), atmosphere.horizon);
    SetVec3(mesh_->Uniform("uEye"), eye_);
    // Fog is complete no later than the far plane, so shapes fade into the horizon colour instead
    // of being cut off in plain sight: a fog end of 180 with a far plane at 100 becomes 100.
    glUniform2f(mesh_->Uniform("uFog"), atmosphere.fogStart, std::min(atmosphere.fogEnd, camera.farClipPlane));
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    DrawInstances(opaque_);
}

// The see-through shapes, far to near, over the solid ones and the sky.
void WorldPass::DrawClearShapes() {
    // Sets no uniforms: the program keeps those from DrawSolidShapes, which therefore has to run
    // earlier in the frame even when nothing is solid.
    mesh_->Use();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Depth is tested but not written, so solid shapes still hide these while see-through ones
    // never cut each other out. Lines and sprites inherit this state and the blending.
    glDepthMask(GL_FALSE);
    DrawInstances(clear_);
    // Needed even after an empty list: ribbons and sprites may face either way round.
    glDisable(GL_CULL_FACE);
}

// The program for sprites and lines.
void WorldPass::UseFlat(const Camera& camera) {
    flat_->Use();
    glUniformMatrix4fv(flat_->Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj_));
    glUniform1i(flat_->Uniform("uTex"), 0);
    SetVec3(flat_->Uniform("uFogColor"), atmosphere.horizon);
    SetVec3(flat_->Uniform("uEye"), eye_);
    glUniform2f(flat_->Uniform("uFog"), atmosphere.fogStart, std::min(atmosphere.fogEnd, camera.farClipPlane));
    glActiveTexture(GL_TEXTURE0);
}

void WorldPass::PushVertex(std::vector<FlatVertex>& verts, glm::vec3 p, float u, float v, const Color& c) {
    verts.push_back({p.x, p.y, p.z, u, v, c.r, c.g, c.b, c.a});
}

// Lines lie a little in front of what they are drawn on (the guide line on the ground).
void WorldPass::DrawLines(const World& world) {
    std::vector<FlatVertex> verts;
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -2.0f);
    for (LineRenderer* l : world.FindObjectsOfType<LineRenderer>()) {
        const auto& pts = l->positions;
        if (pts.size() < 2 || l->width <= 0.0f) continue;
        ++stats_.lines;
        const Color& c = l->material.color;
        // Half the ribbon's width at point i, at right angles to both the line and the ray to the
        // eye, so the ribbon turns its flat side to the viewer. The direction runs between the
        // neighbours: of three points, the middle one uses 0 and 2, the first 0 and 1. Both
        // segments at a joint thus share its edge and leave no gap. Where the line points straight
        // at the eye the width falls to zero.
        auto side = [&](size_t i) {
            const glm::vec3 a = pts[i > 0 ? i - 1 : 0], b = pts[std::min(i + 1, pts.size() - 1)];
            glm::vec3 s = glm::cross(b - a, eye_ - pts[i]);
            const float len = glm::length(s);
            return len > 1e-6f ? s / len * (l->width * 0.5f) : glm::vec3(0.0f);
        };
        // Two triangles per segment, so five points give 24 vertices. Every line goes into the
        // same list and a single draw call.
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            const glm::vec3 s0 = side(i), s1 = side(i + 1);
            const glm::vec3 a0 = pts[i] - s0, a1 = pts[i] + s0, b0 = pts[i + 1] - s1, b1 = pts[i + 1] + s1;
            PushVertex(verts, a0, 0, 0, c), PushVertex(verts, b0, 1, 0, c), PushVertex(verts, b1, 1, 1, c);
            PushVertex(verts, a0, 0, 0, c), PushVertex(verts, b1, 1, 1, c), PushVertex(verts, a1, 0, 1, c);
        }
    }
    DrawFlat(verts, 0);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Sprites face the camera, far ones first.
void WorldPass::DrawSprites(const World& world, PictureCache& pictures) {
    struct SpriteItem {
        const SpriteRenderer* s;
        float depth;
    };
    std::vector<SpriteItem> sprites;
    for (SpriteRenderer* s : world.FindObjectsOfType<SpriteRenderer>()) {
        const float d = glm::dot(s->transform().position() - eye_, camForward_);
        // Sprites behind the eye are dropped here, so the depth handed to FitSprite is always
        // above zero.
        if (d > 0.0f) sprites.push_back({s, d});
    }
    std::stable_sort(sprites.begin(), sprites.end(),
                     [](const SpriteItem& a, const SpriteItem& b) { return a.depth > b.depth; });
    GLuint current = 0;
    std::vector<FlatVertex> verts;
    for (const SpriteItem& item : sprites) {
        const SpriteRenderer& s = *item.s;
        const PictureCache::Entry& pic = pictures.Get(s.sprite);
        // What has been gathered must be drawn before the texture changes, or the far to near
        // order would break. Textures A, A, B, A therefore take three draws; the first change
        // finds an empty list and draws nothing.
        if (pic.texture != current) {
            DrawFlat(verts, current);
            verts.clear();
            current = pic.texture;
        }
        const Vec3 scale = s.transform().lossyScale();
        const glm::vec2 half(s.size.x * scale.x * 0.5f, s.size.y * scale.y * 0.5f);
        // Without a size limit or a clear centre the sprite keeps its own place and full size.
        SpriteFit fit{s.transform().position(), 1.0f};
        if (s.maxScreenSize > 0.0f || s.clearOfCentre > 0.0f)
            fit = FitSprite(fit.centre, half, item.depth, viewProj_, camUp_, unitsPerWorldAtOne_, s.maxScreenSize,
                            s.clearOfCentre);
        const glm::vec3 r = camRight_ * (half.x * fit.scale), u = camUp_ * (half.y * fit.scale);
        const glm::vec3 c = fit.centre;
        // The picture's v runs downwards, 0 at the top edge. A negative scale swaps the corners
        // and so flips the picture.
        PushVertex(verts, c - r + u, 0, 0, s.color), PushVertex(verts, c + r + u, 1, 0, s.color),
            PushVertex(verts, c + r - u, 1, 1, s.color);
        PushVertex(verts, c - r + u, 0, 0, s.color), PushVertex(verts, c + r - u, 1, 1, s.color),
            PushVertex(verts, c - r - u, 0, 1, s.color);
        ++stats_.sprites;
    }
    // The last batch has no texture change after it to flush it.
    DrawFlat(verts, current);
}

}  // namespace engine::render
