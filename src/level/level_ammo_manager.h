// The shooter package's ammunition store with this game's rules added: the reload the level
// controller runs whenever the shared rounds run out (level-start rounds from the profile),
// the get-bullets button and its rewarded top-up that doubles the stored rounds.
//
// It keeps the package's type name: buttons and the driver see one AmmoManager, with
// Reload_Gun, onPress_GetBullets and ADDExtraAmmo added to its operations.
#pragma once

#include "platform/shooter/ammo_manager.h"

class LevelAmmoManager : public engine::AmmoManager {
public:
    // The level-start rounds of the selected weapon into the store, and a reload.
    void Reload_Gun();
    // Asks for the rewarded video whose payout is ADDExtraAmmo.
    void onPress_GetBullets();
    // Doubles the selected weapon's level-start rounds (40 shotgun rounds), fills the clip
    // with them and reloads.
    void ADDExtraAmmo();
};
