/*
 * Holds the one process-wide set of hooks, which start empty; Reset empties them again so that
 * callers fall back to their defaults. A new hook needs its own line in Reset, or it outlives a
 * reset.
 */
#include "platform/shooter/shooter_hooks.h"

namespace engine {

std::function<int32_t(ShooterWeapon&)> ShooterHooks::loadedRoundsRead;
std::function<void(ShooterProjectile&)> ShooterHooks::projectileCreated;
std::function<std::optional<std::string>(const InventoryItem&)> ShooterHooks::slotIcon;
std::function<void(ShooterHud&)> ShooterHooks::hudStarted;
std::function<void(ThirdPersonCamera&)> ShooterHooks::cameraStarted;
std::function<bool(ShooterSound)> ShooterHooks::soundAllowed;

void ShooterHooks::Reset() {
    loadedRoundsRead = nullptr;
    projectileCreated = nullptr;
    slotIcon = nullptr;
    hudStarted = nullptr;
    cameraStarted = nullptr;
    soundAllowed = nullptr;
}

}  // namespace engine
