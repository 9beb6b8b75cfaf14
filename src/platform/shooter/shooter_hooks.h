// The places where a game changes the shooter package without touching it. Each hook is empty
// by default and the package then does its own thing; a game installs its hooks once (before
// its level scenes run) and every player, weapon, projectile, HUD and camera consults them.
//
//     ShooterHooks::projectileCreated = [](ShooterProjectile& p) { if (...) p.damage = 100; };
//
// The ammunition manager is the other hook point: a game derives its own component from
// AmmoManager to add operations of its own (see ammo_manager.h).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace engine {

class ShooterWeapon;
class ShooterProjectile;
class ShooterHud;
class ThirdPersonCamera;
struct InventoryItem;

// The sounds the package plays by itself.
enum class ShooterSound { Footstep, Shot, ShotEffect };

struct ShooterHooks {
    // Consulted every time a weapon's loaded-round count is read (firing, reloading, the HUD)
    // and the weapon's own check (infinite ammunition) does not answer it. It may change the
    // weapon's rounds and clip size; what it returns is the count read.
    // Default: the rounds in the clip.
    static std::function<int32_t(ShooterWeapon&)> loadedRoundsRead;

    // Every projectile (a hitscan bullet too) right after it is made and before it hits
    // anything; it may change the damage. Default: nothing.
    static std::function<void(ShooterProjectile&)> projectileCreated;

    // The weapon-slot display asks it for the picture of the item it shows; a value replaces
    // the item's own icon (and is drawn at full opacity). Default: the item's icon.
    static std::function<std::optional<std::string>(const InventoryItem&)> slotIcon;

    // When the in-level HUD starts. Default: nothing.
    static std::function<void(ShooterHud&)> hudStarted;

    // When the third-person camera starts, before its first frame (settings such as the
    // sensitivity). Default: nothing.
    static std::function<void(ThirdPersonCamera&)> cameraStarted;

    // Asked before every footstep, shot and shot-effect sound. Default: always play.
    static std::function<bool(ShooterSound)> soundAllowed;

    static bool MayPlay(ShooterSound sound) { return !soundAllowed || soundAllowed(sound); }
    // Back to the package's defaults (a new run in one process, tests).
    static void Reset();
};

}  // namespace engine
