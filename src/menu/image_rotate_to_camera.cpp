/*
 * Gives an object the camera's own orientation every frame, using the assigned or tagged camera
 * object and falling back to the main camera.
 */
#include "menu/image_rotate_to_camera.h"

#include "platform/core/camera.h"
#include "platform/core/reflection.h"
#include "platform/core/world.h"

void Image_Rotate_To_camera::Awake() {
    if (!Cam) Cam = engine::World::Current().FindWithTag("MainCamera");
}

void Image_Rotate_To_camera::Update() {
    engine::Camera* cam = Cam ? Cam->GetComponent<engine::Camera>() : nullptr;
    if (!cam) cam = engine::Camera::main();
    if (!cam) return;
    const engine::Transform& t = cam->transform();
    // Copies the camera's direction instead of aiming at its position, so pictures anywhere on
    // screen stay parallel to the view.
    transform().SetRotation(engine::LookRotation(t.forward(), t.up()));
}

REFLECT(Image_Rotate_To_camera) { r.Field("Cam", &Image_Rotate_To_camera::Cam); }
