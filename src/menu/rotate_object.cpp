/*
 * Turns its object by `speed` degrees on each Update about the axis in axisName; any other name
 * leaves it still. Awake separately schedules a single enabling of the optional animation
 * component.
 */
#include "menu/rotate_object.h"

#include "platform/core/reflection.h"

namespace {
// The new turn is multiplied on the right, so it is about the object's own axis, however it is
// already turned.
void Turn(engine::Transform& t, const engine::Vec3& axis, float degrees) {
    t.localRotation = t.localRotation * glm::angleAxis(glm::radians(degrees), axis);
}
}  // namespace

void RotateObject::Awake() { Invoke(&RotateObject::EnableAnimator, 0.75f); }

void RotateObject::EnableAnimator() {
    if (auto* a = anim.get()) a->SetEnabled(true);
}

void RotateObject::Update() {
    // Per frame, not per second, as the decorations were tuned.
    if (axisName == "x")
        Turn(transform(), {1, 0, 0}, speed);
    else if (axisName == "y")
        Turn(transform(), {0, 1, 0}, speed);
    if (axisName == "z") Turn(transform(), {0, 0, 1}, speed);
}

REFLECT(RotateObject) {
    r.Field("axisName", &RotateObject::axisName);
    r.Field("speed", &RotateObject::speed);
    r.Field("anim", &RotateObject::anim);
    r.Op("EnableAnimator", &RotateObject::EnableAnimator);
}
