// The bot's thumb on the look side of the screen: the camera angles that would put the screen
// centre on a point, and the look drag that turns the camera there no faster than a thumb.
#pragma once

#include "platform/core/transform.h"
#include "platform/shooter/third_person_camera.h"

namespace autoplay {

struct LookAngles {
    float yaw = 0.0f;  // degrees, as ThirdPersonCamera counts them
    float pitch = 0.0f;
};

// Where the camera would have to look for its centre ray to pass through `point`, settled
// the way the camera itself settles them (its position moves with its angles). The camera
// is not changed.
LookAngles AnglesToward(const engine::ThirdPersonCamera& camera, const engine::Vec3& point);

// The look drag (degrees before the camera's sensitivity) that turns `camera` towards `want`
// by at most `maxDegrees` on each axis; the pitch aimed at is kept inside the camera's limits.
engine::Vec2 LookDragToward(const engine::ThirdPersonCamera& camera, LookAngles want, float maxDegrees);

// How far the camera's angles are from `want`, in degrees (the larger of the two axes).
float AngleOff(const engine::ThirdPersonCamera& camera, LookAngles want);

// An angle in degrees wrapped into (-180, 180].
float WrapDegrees(float degrees);

}  // namespace autoplay
