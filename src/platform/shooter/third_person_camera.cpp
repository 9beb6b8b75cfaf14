#include "platform/shooter/third_person_camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/reflection.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/input/look_drag.h"
#include "platform/physics/physics.h"
#include "platform/shooter/shooter_hooks.h"
#include "platform/shooter/third_person_controller.h"

namespace engine {
namespace {

float WrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

bool IsUnder(const GameObject* o, const GameObject* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

}  // namespace

void ThirdPersonCamera::Start() {
    if (!target) target = World::Current().FindWithTag("Player");
    if (target && startBehindTarget) yaw = YawOf(target->transform.forward());
    if (ShooterHooks::cameraStarted) ShooterHooks::cameraStarted(*this);
    Apply();
}

void ThirdPersonCamera::LateUpdate() {
    if (auto requested = LookDrag::TakeRequestedAngles()) {
        yaw = requested->x;
        pitch = requested->y;
    }
    if (inputEnabled) {
        Vec2 d = LookDrag::delta() * sensitivity;
        yaw += d.x;
        pitch += d.y;
    }
    Apply();
}

void ThirdPersonCamera::SetAngles(float yawDegrees, float pitchDegrees) {
    if (!std::isfinite(yawDegrees) || !std::isfinite(pitchDegrees)) return;
    yaw = yawDegrees;
    pitch = pitchDegrees;
    Apply();
}

Vec3 ThirdPersonCamera::pivot() const {
    Vec3 base = target ? target->transform.position() : transform().position();
    return base + Vec3(0.0f, pivotHeight, 0.0f);
}

float ThirdPersonCamera::FreeLength(const Vec3& from, const Vec3& direction, float length) const {
    if (length <= 1e-4f || !Physics::system()) return length;
    // A lens-sized sphere would be best; five rays (its middle and four points of its rim) are
    // cheaper and catch what a player could put between the camera and the character.
    const Vec3 up = std::abs(direction.y) > 0.95f ? Vec3(1.0f, 0.0f, 0.0f) : Vec3(0.0f, 1.0f, 0.0f);
    const Vec3 side = glm::normalize(glm::cross(direction, up));
    const Vec3 lift = glm::cross(side, direction);
    const GameObject* self = target.get();
    const Physics::RayStop stops = [self](const GameObject& hit) { return !IsUnder(&hit, self); };
    float free = length;
    const float r = collisionRadius;
    for (const Vec3& offset : {Vec3(0.0f), side * r, -side * r, lift * r, -lift * r}) {
        RaycastHit hit;
        if (Physics::RaycastUntil(from + offset, direction, stops, hit, length + r, collisionMask,
                                  QueryTriggerInteraction::Ignore))
            free = std::min(free, hit.distance - r);
    }
    return std::max(free, 0.0f);
}

void ThirdPersonCamera::Apply() {
    yaw = WrapDegrees(yaw);
    if (minPitch <= maxPitch) pitch = std::clamp(pitch, minPitch, maxPitch);
    Quat rot = EulerToQuat(Vec3(pitch, yaw, 0.0f));
    if (target) {
        // Out to the shoulder, then back along the view: each leg as far as it is free.
        const Vec3 from = pivot();
        const Vec3 right = rot * Vec3(1.0f, 0.0f, 0.0f), back = rot * Vec3(0.0f, 0.0f, -1.0f);
        const float shoulder = std::copysign(
            FreeLength(from, right * std::copysign(1.0f, shoulderOffset), std::abs(shoulderOffset)), shoulderOffset);
        const Vec3 side = from + right * shoulder;
        const float free = std::max(std::min(FreeLength(side, back, distance), distance),
                                    std::min(minDistance, distance));
        // In at once when something comes between; out again smoothly.
        const float dt = static_cast<float>(Time::unscaledDeltaTime());
        reach_ = reach_ < 0.0f || free < reach_ ? free : std::min(free, reach_ + returnSpeed * std::max(dt, 0.0f));
        transform().SetPosition(side + back * reach_);
    }
    transform().SetRotation(rot);
}

void ThirdPersonCamera::AimAt(const Vec3& point) {
    // The camera's position depends on its angles, so settle them by a few rounds of looking
    // at the point from where the last round put the camera.
    for (int i = 0; i < 12; ++i) {
        Ray r = CenterRay();
        Vec3 want = point - r.origin;
        if (glm::dot(want, want) < 1e-8f) return;
        want = glm::normalize(want);
        // The centre ray leaves the camera along its forward (the screen centre is exact on
        // even pixel sizes), so matching the forward to `want` aims the ray.
        float wantYaw = YawOf(want);
        float wantPitch = glm::degrees(std::asin(std::clamp(-want.y, -1.0f, 1.0f)));
        float dy = std::abs(WrapDegrees(wantYaw - yaw)), dp = std::abs(wantPitch - pitch);
        yaw = wantYaw;
        pitch = wantPitch;
        Apply();
        if (dy < 1e-3f && dp < 1e-3f) break;
    }
}

Ray ThirdPersonCamera::CenterRay() const {
    if (auto* cam = GetComponent<Camera>())
        return cam->ScreenPointToRay(Vec2(std::floor(cam->pixelWidth() * 0.5f), std::floor(cam->pixelHeight() * 0.5f)));
    Ray r;
    r.origin = transform().position();
    r.direction = glm::normalize(transform().forward());
    return r;
}

REFLECT(ThirdPersonCamera) {
    r.Field("target", &ThirdPersonCamera::target);
    r.Field("pivotHeight", &ThirdPersonCamera::pivotHeight);
    r.Field("distance", &ThirdPersonCamera::distance);
    r.Field("shoulderOffset", &ThirdPersonCamera::shoulderOffset);
    r.Field("yaw", &ThirdPersonCamera::yaw);
    r.Field("pitch", &ThirdPersonCamera::pitch);
    r.Field("minPitch", &ThirdPersonCamera::minPitch);
    r.Field("maxPitch", &ThirdPersonCamera::maxPitch);
    r.Field("sensitivity", &ThirdPersonCamera::sensitivity);
    r.Field("inputEnabled", &ThirdPersonCamera::inputEnabled);
    r.Field("collisionRadius", &ThirdPersonCamera::collisionRadius);
    r.Field("minDistance", &ThirdPersonCamera::minDistance);
    r.Op("Apply", &ThirdPersonCamera::Apply);
}

}  // namespace engine
