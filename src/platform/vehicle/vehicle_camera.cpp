/*
 * Keeps a camera behind and above its target, easing there each LateUpdate or jumping there with
 * Snap. Both take the place from DesiredPosition and aim only after moving, because the look
 * direction depends on the new position. Without a target the camera stays put.
 */
#include "platform/vehicle/vehicle_camera.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/core/time.h"

namespace engine {

Vec3 VehicleCamera::DesiredPosition() const {
    const GameObject* v = target.get();
    if (!v) return transform().position();
    Vec3 back = v->transform.forward();
    back.y = 0.0f;
    // A target pointing straight up or down has no flat heading to normalize, so a fixed direction
    // stands in.
    back = glm::dot(back, back) > 1e-8f ? -glm::normalize(back) : Vec3(0, 0, -1);
    return v->transform.position() + back * distance + Vec3(0.0f, height, 0.0f);
}

void VehicleCamera::Snap() {
    const GameObject* v = target.get();
    if (!v) return;
    transform().SetPosition(DesiredPosition());
    transform().LookAt(v->transform.position() + Vec3(0.0f, lookHeight, 0.0f));
}

void VehicleCamera::LateUpdate() {
    const GameObject* v = target.get();
    if (!v) return;
    // At followSpeed 4, a 0.05 s frame closes 0.2 of the gap. The cap at 1 stops a long frame from
    // overshooting.
    const float t = std::clamp(followSpeed * Time::deltaTime(), 0.0f, 1.0f);
    const Vec3 from = transform().position();
    transform().SetPosition(from + (DesiredPosition() - from) * t);
    transform().LookAt(v->transform.position() + Vec3(0.0f, lookHeight, 0.0f));
}

REFLECT(VehicleCamera) {
    r.Field("target", &VehicleCamera::target);
    r.Field("distance", &VehicleCamera::distance);
    r.Field("height", &VehicleCamera::height);
    r.Field("lookHeight", &VehicleCamera::lookHeight);
    r.Field("followSpeed", &VehicleCamera::followSpeed);
    r.Op("Snap", &VehicleCamera::Snap);
}

}  // namespace engine
