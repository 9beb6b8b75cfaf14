// The world through a camera: every active solid MeshRenderer in view (drawn in one
// instanced call per shape, so a thousand monsters cost a handful of calls; round shapes that
// cover few pixels use a coarser mesh), a sky gradient where none of them lies, then the
// see-through ones from far to near, the lines and the camera-facing sprites. One directional
// light, ambient light from sky and ground, and fog towards the horizon.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/camera.h"
#include "platform/core/world.h"
#include "platform/render/gl_program.h"
#include "platform/render/picture_cache.h"
#include "platform/render/shape_mesh.h"

namespace engine::render {

struct WorldStats {
    size_t meshes = 0;     // renderers drawn
    size_t instances = 0;  // shape instances drawn (a capsule is up to three)
    size_t culled = 0;     // shape instances outside the view
    size_t drawCalls = 0;
    size_t sprites = 0;
    size_t lines = 0;
};

// The look of the sky and the light where a scene does not set one.
struct Atmosphere {
    glm::vec3 skyTop{0.32f, 0.55f, 0.9f};
    glm::vec3 horizon{0.78f, 0.86f, 0.95f};
    glm::vec3 ground{0.36f, 0.34f, 0.3f};
    glm::vec3 lightDirection{0.35f, -0.85f, 0.4f};  // the way the light travels
    glm::vec3 lightColor{1.0f, 0.96f, 0.88f};
    float fogStart = 40.0f;
    float fogEnd = 180.0f;
};

// Every enabled camera, lowest depth first, equal depths in creation order. Each would fill
// the whole screen with its sky, so the last one, the deepest, is the one seen and the only
// one the renderer draws the world through.
std::vector<Camera*> CamerasInDrawOrder(const World& world);

class WorldPass {
public:
    static std::unique_ptr<WorldPass> Create(std::string* error);
    ~WorldPass();

    // Draws into the current viewport; without a camera only the sky is drawn.
    void Draw(const World& world, const Camera* camera, PictureCache& pictures);
    const WorldStats& stats() const { return stats_; }
    // World to clip space of the last drawn frame (world texts are placed with it).
    const glm::mat4& viewProjection() const { return viewProj_; }
    Atmosphere atmosphere;

private:
    WorldPass() = default;
    struct Instance;
    struct ShapeMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
    };
    struct FlatVertex {
        float x, y, z, u, v, r, g, b, a;
    };

    // The passes of a frame, in the order drawn.
    void PickLight(const World& world);
    glm::mat4 SetView(const Camera* camera);
    void GatherShapes(const World& world, const glm::mat4& proj);
    void DrawSolidShapes(const Camera& camera);
    void DrawSky(const glm::mat4& invViewProj, const glm::vec3& eye);
    void DrawClearShapes();
    void UseFlat(const Camera& camera);
    void DrawLines(const World& world);
    void DrawSprites(const World& world, PictureCache& pictures);

    static void PushVertex(std::vector<FlatVertex>& verts, glm::vec3 p, float u, float v, const Color& c);
    void DrawInstances(const std::vector<Instance>& list);
    void BindInstances(const ShapeMesh& mesh, size_t first);
    void DrawFlat(const std::vector<FlatVertex>& verts, GLuint texture);

    std::unique_ptr<GlProgram> mesh_, sky_, flat_;
    ShapeMesh shapes_[6][2];  // by shape, fine then coarse
    GLuint instanceVbo_ = 0, skyVao_ = 0, flatVao_ = 0, flatVbo_ = 0;
    GlTexture white_;
    WorldStats stats_;
    std::vector<Instance> opaque_, clear_;
    glm::mat4 viewProj_{1.0f};
    float unitsPerWorldAtOne_ = 1.0f;  // canvas units one world unit at distance 1 covers
    glm::vec3 eye_{0.0f}, lightDir_{0.0f, -1.0f, 0.0f}, lightColor_{1.0f};
    glm::vec3 camRight_{1, 0, 0}, camUp_{0, 1, 0}, camForward_{0, 0, 1};
};

}  // namespace engine::render
