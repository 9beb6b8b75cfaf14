/*
 * Maps a weapon index to one of five constant rows, so returned pointers stay valid throughout the
 * program.
 */
#include "level/weapon_row.h"

#include <array>
#include <cstddef>

namespace {
constexpr std::array<WeaponRow, 5> kRows = {{
    {"Pistol", "Handgun Ammo", 14, "AmmoPistol", "ExtraAmmoPistol"},
    {"Rifle", "RAmmo", 1, "AmmoRifle", "ExtraAmmoRifle"},
    {"ShotGun", "Shotgun Ammo", 2, nullptr, "ExtraAmmoShotgun"},
    {"Sniper", "Sniper Ammo", 19, "AmmoSniper", "ExtraAmmoSniper"},
    {"RPG", "RPG Ammo", 18, "AmmoRPG", "ExtraAmmoRPG"},
}};
}  // namespace

const WeaponRow* WeaponRowFor(int32_t weaponIndex) {
    if (weaponIndex < 0 || weaponIndex > 9) return nullptr;
    // Index 7 gives 7 % 5 = 2, the ShotGun row.
    return &kRows[static_cast<std::size_t>(weaponIndex % 5)];
}
