/*
 * Each late update moves the camera part of the way towards the target's position plus the offset,
 * then turns it to face the target. With a speed of 5 and a frame of 0.02 s the step is 0.1, a
 * tenth of the remaining gap.
 */
#include "level/camera_follow.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/core/time.h"

void CameraFollow::LateUpdate() {
    const engine::GameObject* t = target.get();
    if (!t) return;
    const engine::Vec3 aim = t->transform.position();
    const engine::Vec3 goal = aim + offset;
    // A long frame jumps straight to the goal rather than overshooting it.
    const float step = std::clamp(followSpeed * engine::Time::deltaTime(), 0.0f, 1.0f);
    const engine::Vec3 at = transform().position();
    transform().SetPosition(at + (goal - at) * step);
    transform().LookAt(aim);
}

REFLECT(CameraFollow) {
    r.Field("target", &CameraFollow::target);
    r.Field("followSpeed", &CameraFollow::followSpeed);
    r.Field("offset", &CameraFollow::offset);
}
