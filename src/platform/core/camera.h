// A camera: where the world is seen from. The renderer draws through every enabled camera,
// lowest depth first, so the deepest is seen on top; the shooter's aim and the driver's
// `player aim` use the main camera's screen rays.
#pragma once

#include "platform/core/component.h"

namespace engine {

struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0, 0, 1};  // unit length
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
    COMPONENT(Camera)
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.1f;
    float farClipPlane = 500.0f;
    float depth = 0.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height in world units, when orthographic
    // Screen in pixels of the reference canvas (origin bottom left, as screen points are).
    float pixelWidth = 1280.0f;
    float pixelHeight = 720.0f;

    // The enabled camera tagged "MainCamera" (or, failing that, the deepest enabled camera).
    static Camera* main();

    Ray ScreenPointToRay(const Vec2& screenPoint) const;
    Ray ViewportPointToRay(const Vec2& viewport) const;  // 0..1 on both axes
    Vec3 WorldToViewportPoint(const Vec3& world) const;  // z = distance along forward
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix() const;
    float aspect() const { return pixelHeight > 0.0f ? pixelWidth / pixelHeight : 16.0f / 9.0f; }
};

}  // namespace engine
