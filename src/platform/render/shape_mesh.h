// The unit meshes behind MeshRenderer's shapes, built once on the CPU. Every shape fills the
// cube from -0.5 to 0.5 on each axis: a box of 1, a sphere of diameter 1, a cylinder of
// diameter 1 and height 1, a cone with a base of diameter 1 at the bottom and its tip at the
// top, a plane of 1 by 1 facing up (y = 0). A capsule is drawn as a cylinder with two
// spheres, so its ends stay round however it is stretched (see CapsuleParts).
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/renderers.h"

namespace engine::render {

struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;  // triangles, counter-clockwise seen from outside
};

// Shapes that have a mesh of their own (all but Capsule). `coarse` builds the version for
// shapes that cover few pixels (far away or small): the round ones get fewer sides.
MeshData BuildUnitMesh(Shape shape, bool coarse = false);

// A capsule of unit bounds whose object scale is `scale` (the size along its own axes),
// as the local matrices of its parts inside the unit cube: the middle cylinder (absent when
// the capsule is no taller than wide) and the two end spheres.
struct CapsuleParts {
    bool hasCylinder = false;
    glm::mat4 cylinder{1.0f};
    glm::mat4 top{1.0f};
    glm::mat4 bottom{1.0f};
};
CapsuleParts SplitCapsule(glm::vec3 scale);

}  // namespace engine::render
