#include "level/varden_weapon_manager.h"

#include "platform/core/reflection.h"
#include "platform/core/scene.h"
#include "platform/prefs/player_prefs.h"
#include "platform/shooter/shooter_inventory.h"

namespace {
constexpr float kEquipDelay = 0.5f;
}  // namespace

void VardenWeaponManager::OnEnable() { Invoke(&VardenWeaponManager::Add, kEquipDelay); }

const std::string& VardenWeaponManager::ItemFor(int32_t weaponIndex) const {
    if (weaponIndex < 0 || weaponIndex > 9) return Pistol;
    switch (weaponIndex % 5) {
        case 1: return Rifle;
        case 2: return ShotGun;
        case 3: return Sniper;
        case 4: return RPG;
        default: return Pistol;
    }
}

void VardenWeaponManager::Add() {
    selectedWeapon = engine::PlayerPrefs::GetInt("selectedWeapon");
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
