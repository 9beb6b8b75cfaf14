// Puts the player's hands to the gun in hand: fires it at its own rate while the shooter
// input asks, along the camera's screen-centre ray, and fills its clip from the ammunition
// store: at once through ReloadWeapon, or by itself after the weapon's reload time when the
// clip runs dry and `autoReload` is set. Goes on the player character with the inventory.
#pragma once

#include "platform/core/camera.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {

class AmmoManager;
class ShooterInput;
class ShooterInventory;
class ShooterWeapon;
class ThirdPersonCamera;
class ThirdPersonController;

class ShooterManager : public Component {
    COMPONENT(ShooterManager)
public:
    // Found when unset: on this object, else the first in the scene.
    Handle<ShooterInventory> inventory;
    Handle<AmmoManager> ammo;
    Handle<ShooterInput> input;
    Handle<ThirdPersonController> controller;
    Handle<ThirdPersonCamera> aimCamera;
    bool autoReload = true;

    // The active weapon: the inventory's gun in hand while it is shown (or, without an
    // inventory, the first shown weapon under this object); null when none.
    ShooterWeapon* CurrentWeapon() const;
    // Moves rounds from the store into the active weapon's clip, up to its clip size, now.
    // Returns the rounds moved (0 without a weapon or store).
    int32_t ReloadWeapon();
    bool isReloading() const { return reloading_; }
    // The input held the trigger this frame.
    bool firingNow() const { return firingNow_; }
    Ray AimRay() const;

    void Start() override;
    void Update() override;

private:
    void Resolve();

    bool reloading_ = false;
    double reloadDoneAt_ = 0.0;
    Handle<ShooterWeapon> reloadingWeapon_;
    bool firingNow_ = false;
};

}  // namespace engine
