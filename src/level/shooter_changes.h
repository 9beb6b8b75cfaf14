// This game's changes inside the shooter package, put into the package's hook points:
//   - the clip set-up (SetAmmoToGun) whenever a weapon's loaded rounds are read: once per level
//     the clip becomes the bullets bought in the menu, and the shared rounds follow the clip;
//   - a projectile made while the damage boost runs ("Damage" 1) hits for 100;
//   - the weapon slot shows the gun-skin icon of the level panels while a skin is in use;
//   - the in-level display asks for the app-open ad while the launch still comes from the splash;
//   - the third-person camera takes "sensitivityValue" as its sensitivity when it starts;
//   - footstep, shot and shot-effect sounds play only while "soundValue" is not 0.
// Install() puts them in; the level scenes install them when they build the player.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/shooter/shooter_hooks.h"

struct ShooterChanges {
    static void Install();

    static int32_t SetAmmoToGun(engine::ShooterWeapon& weapon);
    static void ProjectileCreated(engine::ShooterProjectile& projectile);
    static std::optional<std::string> SlotIcon(const engine::InventoryItem& item);
    static void HudStarted(engine::ShooterHud& hud);
    static void CameraStarted(engine::ThirdPersonCamera& camera);
    static bool SoundAllowed(engine::ShooterSound sound);
};
