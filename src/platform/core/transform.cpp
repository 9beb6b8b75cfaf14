/*
 * Converts between a transform's local fields and the world by walking up the parent chain. The
 * local fields are the only stored state: each world getter composes them with the parent's answer
 * by recursion, so a moved parent shows at once and nothing needs refreshing. Setters run the same
 * path backwards and write only the local field. The free functions at the end turn directions and
 * Euler degrees into quaternions and back.
 */
#include "platform/core/transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/core/game_object.h"

namespace engine {
namespace {

const Transform* ParentOf(const Transform& t) {
    GameObject* parent = t.gameObject()->parent();
    return parent ? &parent->transform : nullptr;
}

}  // namespace

glm::mat4 Transform::localToWorld() const {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition) * glm::toMat4(localRotation) *
                      glm::scale(glm::mat4(1.0f), localScale);
    const Transform* p = ParentOf(*this);
    return p ? p->localToWorld() * local : local;
}

Vec3 Transform::position() const {
    const Transform* p = ParentOf(*this);
    return p ? p->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(const Vec3& world) {
    const Transform* p = ParentOf(*this);
    localPosition = p ? p->InverseTransformPoint(world) : world;
}

Quat Transform::rotation() const {
    const Transform* p = ParentOf(*this);
    return p ? p->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(const Quat& world) {
    const Transform* p = ParentOf(*this);
    // World rotation is parent * local, so the parent's inverse goes on the left: under a parent
    // yawed 90, a world yaw of 120 is stored as 30.
    localRotation = glm::normalize(p ? glm::inverse(p->rotation()) * world : world);
}

Vec3 Transform::lossyScale() const {
    const Transform* p = ParentOf(*this);
    // Multiplied axis by axis, so the skew of a rotated child under an unevenly scaled parent is
    // not expressed.
    return p ? p->lossyScale() * localScale : localScale;
}

Vec3 Transform::eulerAngles() const { return QuatToEuler(rotation()); }
void Transform::SetEulerAngles(const Vec3& degrees) { SetRotation(EulerToQuat(degrees)); }
Vec3 Transform::localEulerAngles() const { return QuatToEuler(localRotation); }
void Transform::SetLocalEulerAngles(const Vec3& degrees) { localRotation = EulerToQuat(degrees); }

void Transform::LookAt(const Vec3& target, const Vec3& worldUp) {
    Vec3 dir = target - position();
    // A target at our own position gives no direction, so the rotation is kept.
    if (glm::dot(dir, dir) < 1e-12f) return;
    SetRotation(LookRotation(dir, worldUp));
}

void Transform::Rotate(const Vec3& eulerDegrees) {
    localRotation = glm::normalize(localRotation * EulerToQuat(eulerDegrees));
}

Vec3 Transform::TransformPoint(const Vec3& local) const { return Vec3(localToWorld() * glm::vec4(local, 1.0f)); }

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    return Vec3(glm::inverse(localToWorld()) * glm::vec4(world, 1.0f));
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    if (glm::dot(forward, forward) < 1e-12f) return Quat(1, 0, 0, 0);
    Vec3 z = glm::normalize(forward);
    Vec3 x = glm::cross(up, z);
    if (glm::dot(x, x) < 1e-12f) x = glm::cross(Vec3(0, 0, 1), z);  // looking straight up/down
    // Reached when forward and up both lie along world z, where the first two cross products
    // vanish.
    if (glm::dot(x, x) < 1e-12f) x = Vec3(1, 0, 0);
    x = glm::normalize(x);
    Vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

// Euler angles in degrees, applied z, then x, then y (roll, pitch, yaw), as scene editors show.
Quat EulerToQuat(const Vec3& d) {
    Vec3 r = glm::radians(d);
    Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
    Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
    Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
    return glm::normalize(qy * qx * qz);
}

Vec3 QuatToEuler(const Quat& q) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m = Ry * Rx * Rz; m[col][row].
    float sx = -m[2][1];
    // Rounding can push the sine just past 1, and asin would then return NaN.
    sx = glm::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near x = ±90 yaw and roll turn about the same axis, so yaw takes it all: (90, 30, 10)
        // reads back as (90, 20, 0).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    Vec3 deg = glm::degrees(Vec3(x, y, z));
    // Brings negative angles into the positive range: -10 becomes 350.
    for (int i = 0; i < 3; ++i)
        if (deg[i] < 0.0f) deg[i] += 360.0f;
    return deg;
}

}  // namespace engine
