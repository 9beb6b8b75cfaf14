#include "platform/shooter/third_person_camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/reflection.h"
#include "platform/core/world.h"
#include "platform/input/look_drag.h"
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

void ThirdPersonCamera::Apply() {
    yaw = WrapDegrees(yaw);
    if (minPitch <= maxPitch) pitch = std::clamp(pitch, minPitch, maxPitch);
    Quat rot = EulerToQuat(Vec3(pitch, yaw, 0.0f));
    if (target) transform().SetPosition(pivot() + rot * Vec3(shoulderOffset, 0.0f, -distance));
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
        return cam->ScreenPointToRay(Vec2(std::floor(cam->pixelWidth * 0.5f), std::floor(cam->pixelHeight * 0.5f)));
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
    r.Op("Apply", &ThirdPersonCamera::Apply);
}

}  // namespace engine
