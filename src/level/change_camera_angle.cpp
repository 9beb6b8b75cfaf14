/*
 * Publishes one shared instance and gives it the third-person camera found in the world. The
 * handle is claimed in Awake but the camera is looked up only in Start.
 */
#include "level/change_camera_angle.h"

#include "platform/core/reflection.h"
#include "platform/core/world.h"
#include "platform/shooter/third_person_camera.h"

engine::Handle<ChangeCameraAngle> ChangeCameraAngle::instance;

void ChangeCameraAngle::Awake() {
    // A later component leaves a handle that is already set alone.
    if (!instance) instance = this;
}

void ChangeCameraAngle::Start() { cameraScr = engine::FindObjectOfType<engine::ThirdPersonCamera>(); }

REFLECT(ChangeCameraAngle) {
    r.Getter<engine::Handle<ChangeCameraAngle>>("instance",
                                                [](ChangeCameraAngle&) { return ChangeCameraAngle::instance; });
    r.Field("cameraScr", &ChangeCameraAngle::cameraScr);
}
