/*
 * Starts a CameraShake on the main camera, or just logs when there is none.
 */
#include "exercises/q3_script.h"

#include "exercises/camera_shake.h"
#include "platform/core/camera.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"

Q3Script::~Q3Script() = default;

void Q3Script::ShakeCamera() {
    engine::Camera* main = engine::Camera::main();
    if (!main) {
        engine::Log("Q3Script: no main camera to shake.");
        return;
    }
    // The returned pointer can be dropped because the running routine holds the shake.
    CameraShake::Create({engine::Handle<engine::Camera>(main)});
}

REFLECT(Q3Script) { r.Op("ShakeCamera", &Q3Script::ShakeCamera); }
