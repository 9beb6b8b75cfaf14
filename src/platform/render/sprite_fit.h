// Where a camera-facing sprite is drawn: at its place in the world, but never taller on the
// canvas than its `maxScreenSize`, and, with `clearOfCentre`, lifted so that it leaves that
// many canvas units free above the screen centre (the crosshair stays visible).
#pragma once

#include <glm/glm.hpp>

namespace engine::render {

struct SpriteFit {
    glm::vec3 centre;
    float scale = 1.0f;  // of its world size
};

// `halfSize`: the sprite's world half width and height; `depth`: its distance along the
// view; `unitsPerWorldAtOne`: canvas units one metre covers at a depth of one metre.
SpriteFit FitSprite(const glm::vec3& centre, glm::vec2 halfSize, float depth, const glm::mat4& viewProj,
                    const glm::vec3& camUp, float unitsPerWorldAtOne, float maxScreenSize, float clearOfCentre);

}  // namespace engine::render
