/*
 * Converts between world, viewport and screen positions and builds the view and projection
 * matrices. The screen functions only scale by the window size and leave the geometry to the
 * viewport ones. Nothing is cached, so each result follows the current transform, field of view
 * and window.
 */
#include "platform/core/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/reflection.h"
#include "platform/core/world.h"

namespace engine {

Camera* Camera::main() { return World::HasCurrent() ? World::Current().MainCamera() : nullptr; }

Ray Camera::ViewportPointToRay(const Vec2& v) const {
    float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    // Maps 0..1 to -1..1 on a plane one unit ahead, so (0.5, 0.5) gives (0, 0, 1), straight
    // forward.
    Vec3 local((v.x * 2.0f - 1.0f) * tanHalf * aspect(), (v.y * 2.0f - 1.0f) * tanHalf, 1.0f);
    Ray r;
    r.origin = transform().position();
    r.direction = glm::normalize(transform().TransformDirection(local));
    return r;
}

Ray Camera::ScreenPointToRay(const Vec2& p) const {
    return ViewportPointToRay(Vec2(p.x / pixelWidth(), p.y / pixelHeight()));
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    Vec3 local = glm::inverse(transform().rotation()) * (world - transform().position());
    float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    // A point level with the camera would mean dividing by almost zero, so the centre is returned
    // instead. Points behind have a negative z and mirrored x and y, so callers must check z.
    if (std::abs(local.z) < 1e-6f) return Vec3(0.5f, 0.5f, local.z);
    float x = local.x / (local.z * tanHalf * aspect());
    float y = local.y / (local.z * tanHalf);
    return Vec3((x + 1.0f) * 0.5f, (y + 1.0f) * 0.5f, local.z);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    Vec3 v = WorldToViewportPoint(world);
    return Vec3(v.x * pixelWidth(), v.y * pixelHeight(), v.z);
}

// Our axes are x right, y up, z forward: a left-handed view, so that the camera's right is
// the screen's right, as the screen rays above assume.
glm::mat4 Camera::viewMatrix() const {
    Vec3 eye = transform().position();
    return glm::lookAtLH(eye, eye + transform().forward(), transform().up());
}

glm::mat4 Camera::projectionMatrix() const {
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

REFLECT(Camera) { (void)r; }

}  // namespace engine
