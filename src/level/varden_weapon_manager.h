// Equips the gun chosen in the menu (or won in the level) into the player's hand: half a
// second after it is enabled, and whenever a loot box or the weapon trial changes the choice.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {
class ShooterInventory;
}  // namespace engine

class VardenWeaponManager : public engine::Component {
    COMPONENT(VardenWeaponManager)
public:
    engine::Handle<engine::ShooterInventory> itemManager;
    // The inventory's five gun items, by name.
    std::string Pistol = "Pistol";
    std::string ShotGun = "ShotGun";
    std::string Rifle = "Rifle";
    std::string Sniper = "Sniper";
    std::string RPG = "RPG";
    int32_t selectedWeapon = 0;  // the index last equipped

    void OnEnable() override;
    // Equips the gun of "selectedWeapon" (an index outside the catalogue: the pistol).
    void Add();
    // Straight back to the menu.
    void Restart();

private:
    const std::string& ItemFor(int32_t weaponIndex) const;
};
