/*
 * Keeps a running flag that others set and read through the static Instance, which the last
 * component to start takes over.
 */
#include "level/auto_rotate_camera_on_run.h"

#include "platform/core/reflection.h"
#include "platform/core/scene.h"

engine::Handle<AutoRotateCameraOnRun> AutoRotateCameraOnRun::Instance;

void AutoRotateCameraOnRun::Start() { Instance = this; }

void AutoRotateCameraOnRun::SetIsRunning(bool x) { isRunning = x; }

void AutoRotateCameraOnRun::Restart() {
    // Reloads the active scene by its name; without an active scene nothing happens.
    if (engine::Scene* scene = engine::SceneManager::GetActiveScene()) engine::SceneManager::LoadScene(scene->name());
}

REFLECT(AutoRotateCameraOnRun) {
    // A static member has no pointer-to-member to give Field, so a getter reads it.
    r.Getter<engine::Handle<AutoRotateCameraOnRun>>(
        "Instance", [](AutoRotateCameraOnRun&) { return AutoRotateCameraOnRun::Instance; });
    r.Field("isRunning", &AutoRotateCameraOnRun::isRunning);
    r.Op("SetIsRunning", &AutoRotateCameraOnRun::SetIsRunning);
    r.Op("Restart", &AutoRotateCameraOnRun::Restart);
}
