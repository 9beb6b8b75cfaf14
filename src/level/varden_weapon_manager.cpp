/*
 * Turns the stored weapon index into an inventory item name and asks the inventory to equip it in
 * the hand area. OnEnable only schedules Add, which reads the index afresh on each call, so
 * calling it again picks up a changed choice.
 */
#include "level/varden_weapon_manager.h"

#include "platform/core/reflection.h"
#include "platform/core/scene.h"
#include "platform/prefs/player_prefs.h"
#include "platform/shooter/shooter_inventory.h"
#include "profile/game_catalogue.h"
#include "profile/profile_keys.h"

namespace {
constexpr float kEquipDelay = 0.5f;
}  // namespace

void VardenWeaponManager::OnEnable() { Invoke(&VardenWeaponManager::Add, kEquipDelay); }

// Returns a reference to one of the component's own strings, so an edited item name takes effect
// and the result must not outlive the component.
const std::string& VardenWeaponManager::ItemFor(int32_t weaponIndex) const {
    // Tested first, so GunAt is only asked about an index that IsGun accepts.
    if (!catalogue::IsGun(weaponIndex)) return Pistol;
    switch (catalogue::GunAt(weaponIndex).ammo) {
        case catalogue::Ammo::Rifle: return Rifle;
        case catalogue::Ammo::Shotgun: return ShotGun;
        case catalogue::Ammo::Sniper: return Sniper;
        case catalogue::Ammo::Rocket: return RPG;
        // Leaves the switch for the shared return below, which also covers a value that matches no
        // case.
        case catalogue::Ammo::Pistol: break;
    }
    return Pistol;
}

void VardenWeaponManager::Add() {
    selectedWeapon = engine::PlayerPrefs::GetInt(keys::selectedWeapon);
    // With no inventory nothing is equipped, but selectedWeapon has already been updated.
    if (engine::ShooterInventory* inventory = itemManager.get())
        inventory->EquipItemToSlot(ItemFor(selectedWeapon), engine::ShooterInventory::kHandArea, false);
}

void VardenWeaponManager::Restart() { engine::SceneManager::LoadScene("Menu"); }

REFLECT(VardenWeaponManager) {
    r.Field("itemManager", &VardenWeaponManager::itemManager);
    r.Field("Pistol", &VardenWeaponManager::Pistol);
    r.Field("ShotGun", &VardenWeaponManager::ShotGun);
    r.Field("Rifle", &VardenWeaponManager::Rifle);
    r.Field("Sniper", &VardenWeaponManager::Sniper);
    r.Field("RPG", &VardenWeaponManager::RPG);
    r.Field("selectedWeapon", &VardenWeaponManager::selectedWeapon);
    r.Op("Add", &VardenWeaponManager::Add);
    r.Op("Restart", &VardenWeaponManager::Restart);
}
