// A camera: where the world is seen from. The renderer draws the world through the deepest
// enabled camera, which is seen over all the others; the shooter's aim and the driver's
// `player aim` use the main camera's screen rays.
#pragma once

#include "platform/core/component.h"
#include "platform/core/screen.h"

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
    // The screen in reference units (origin bottom left, as screen points are): the camera's
    // aspect follows the window's.
    float pixelWidth() const { return Screen::width(); }
    float pixelHeight() const { return Screen::height(); }

    // The enabled camera tagged "MainCamera" (or, failing that, the deepest enabled camera).
    static Camera* main();

    Ray ScreenPointToRay(const Vec2& screenPoint) const;
    Ray ViewportPointToRay(const Vec2& viewport) const;  // 0..1 on both axes
    Vec3 WorldToViewportPoint(const Vec3& world) const;  // z = distance along forward
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix() const;
    float aspect() const { return pixelWidth() / pixelHeight(); }
};

}  // namespace engine
