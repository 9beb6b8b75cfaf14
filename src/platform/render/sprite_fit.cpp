/*
 * Shrinks the sprite to its height limit first, then works out the lift from the shrunken size, so
 * the two steps can't be swapped.
 */
#include "platform/render/sprite_fit.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/canvas.h"

namespace engine::render {

SpriteFit FitSprite(const glm::vec3& centre, glm::vec2 halfSize, float depth, const glm::mat4& viewProj,
                    const glm::vec3& camUp, float unitsPerWorldAtOne, float maxScreenSize, float clearOfCentre) {
    SpriteFit fit{centre, 1.0f};
    if (depth <= 0.0f || unitsPerWorldAtOne <= 0.0f) return fit;
    // With 100 units at one metre and depth 4, a metre covers 25 units; halfSize.y 2 is then 100
    // tall, and a limit of 50 gives scale 0.5.
    const float unitsPerMetre = unitsPerWorldAtOne / depth;
    const float tall = 2.0f * halfSize.y * unitsPerMetre;
    if (maxScreenSize > 0.0f && tall > maxScreenSize) fit.scale = maxScreenSize / tall;
    if (clearOfCentre <= 0.0f) return fit;

    const glm::vec4 clip = viewProj * glm::vec4(centre, 1.0f);
    if (clip.w <= 1e-4f) return fit;
    // Clip y points up but canvas y grows downwards, hence the flipped sign.
    const glm::vec2 at((clip.x / clip.w + 1.0f) * 0.5f * CanvasWidth(),
                       (1.0f - clip.y / clip.w) * 0.5f * CanvasHeight());
    const glm::vec2 half = halfSize * unitsPerMetre * fit.scale;
    const glm::vec2 mid(CanvasWidth() * 0.5f, CanvasHeight() * 0.5f);
    // Only a sprite over the crosshair's column moves; one beside it stays where it is.
    if (std::abs(at.x - mid.x) >= half.x + clearOfCentre) return fit;
    const float bottom = at.y + half.y;
    const float lift = bottom - (mid.y - clearOfCentre);
    if (lift <= 0.0f || at.y - half.y > mid.y + clearOfCentre) return fit;  // above it, or wholly below
    // Dividing turns canvas units back into metres, which assumes camUp has unit length.
    fit.centre += camUp * (lift / unitsPerMetre);
    return fit;
}

}  // namespace engine::render
