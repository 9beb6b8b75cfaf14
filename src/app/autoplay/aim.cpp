/*
 * Works out camera angles for a target point and converts the remaining turn into a limited look
 * drag. Yaw differences go through the wrap so the turn takes the short way round.
 */
#include "app/autoplay/aim.h"

#include <algorithm>
#include <cmath>

#include "platform/shooter/third_person_controller.h"

namespace autoplay {

float WrapDegrees(float d) {
    // fmod keeps the sign and leaves a value within (-360, 360), so one correction is enough: 270
    // becomes -90, and -180 becomes 180.
    d = std::fmod(d, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

LookAngles AnglesToward(const engine::ThirdPersonCamera& camera, const engine::Vec3& point) {
    LookAngles a{camera.yaw, camera.pitch};
    const engine::Vec3 pivot = camera.pivot();
    // The eye orbits the pivot, so new angles move the eye and change the direction wanted. Each
    // pass recomputes both until they move under 0.001 degrees; after 12 passes the latest
    // estimate is returned.
    for (int i = 0; i < 12; ++i) {
        const engine::Quat rot = engine::EulerToQuat(engine::Vec3(a.pitch, a.yaw, 0.0f));
        const engine::Vec3 eye = pivot + rot * engine::Vec3(camera.shoulderOffset, 0.0f, -camera.distance);
        engine::Vec3 want = point - eye;
        // A point at the eye has no direction to normalize, so the angles so far stand.
        if (glm::dot(want, want) < 1e-8f) break;
        want = glm::normalize(want);
        // Positive pitch looks down, hence the minus; the clamp keeps rounding from pushing asin
        // out of its domain.
        const LookAngles next{engine::YawOf(want), glm::degrees(std::asin(std::clamp(-want.y, -1.0f, 1.0f)))};
        const bool settled = std::abs(WrapDegrees(next.yaw - a.yaw)) < 1e-3f && std::abs(next.pitch - a.pitch) < 1e-3f;
        a = next;
        if (settled) break;
    }
    return a;
}

engine::Vec2 LookDragToward(const engine::ThirdPersonCamera& camera, LookAngles want, float maxDegrees) {
    if (camera.minPitch <= camera.maxPitch) want.pitch = std::clamp(want.pitch, camera.minPitch, camera.maxPitch);
    // With the camera at yaw 170 and -170 wanted, the raw -340 wraps to 20; a limit of 6 and
    // sensitivity 2 then give a drag of 3.
    engine::Vec2 turn{WrapDegrees(want.yaw - camera.yaw), want.pitch - camera.pitch};
    turn = glm::clamp(turn, engine::Vec2(-maxDegrees), engine::Vec2(maxDegrees));
    // The camera multiplies the drag by its sensitivity; a thumb learns to move less.
    const float s = camera.sensitivity;
    // Written as a negated comparison so a NaN sensitivity also yields no drag, as a near-zero one
    // does.
    if (!(std::abs(s) > 1e-4f)) return engine::Vec2(0.0f);
    return turn / s;
}

float AngleOff(const engine::ThirdPersonCamera& camera, LookAngles want) {
    float pitch = want.pitch;
    if (camera.minPitch <= camera.maxPitch) pitch = std::clamp(pitch, camera.minPitch, camera.maxPitch);
    return std::max(std::abs(WrapDegrees(want.yaw - camera.yaw)), std::abs(pitch - camera.pitch));
}

}  // namespace autoplay
