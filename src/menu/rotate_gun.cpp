#include "menu/rotate_gun.h"

#include "platform/core/camera.h"
#include "platform/core/reflection.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/ui/canvas.h"

namespace {
// Input gives canvas points (y down); the camera takes screen points (y up).
engine::Vec2 CanvasToCameraScreen(const engine::Camera& cam, engine::Vec2 p) {
    return {p.x / engine::CanvasWidth() * cam.pixelWidth(), (1.0f - p.y / engine::CanvasHeight()) * cam.pixelHeight()};
}
}  // namespace

void RotateGun::Update() {
    const engine::Vec2 pointer = engine::Input::mousePosition();
    if (engine::Input::GetMouseButtonDown(0)) {
        if (engine::Camera* cam = engine::Camera::main()) {
            if (engine::Physics::Raycast(cam->ScreenPointToRay(CanvasToCameraScreen(*cam, pointer)))) {
                isRotating = true;
                mouseStartPosition = engine::Vec3(pointer.x, pointer.y, 0.0f);
            }
        }
    }
    if (engine::Input::GetMouseButtonUp(0)) {
        isRotating = false;
    } else if (isRotating && gunObjec) {
        // Absolute, so the model is back at its start angle when the pointer is back.
        const float yaw = -(pointer.x - mouseStartPosition.x) * rotationSpeed;
        gunObjec->transform.SetRotation(engine::EulerToQuat({0.0f, yaw, 0.0f}));
    }
    if (rotateToViewObject) rotateToViewObject->SetActive(!isRotating);
}

REFLECT(RotateGun) {
    r.Field("rotationSpeed", &RotateGun::rotationSpeed);
    r.Field("isRotating", &RotateGun::isRotating);
    r.Field("gunObjec", &RotateGun::gunObjec);
    r.Field("rotateToViewObject", &RotateGun::rotateToViewObject);
}
