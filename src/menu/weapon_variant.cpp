/*
 * Swaps the material on a gun's renderers when the saved flag for its gunNum is 1. The flag is
 * read only in Awake, so a later unlock doesn't change a model already awake.
 */
#include "menu/weapon_variant.h"

#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/prefs/player_prefs.h"
#include "profile/game_catalogue.h"

void WeaponVariant::Awake() {
    if (engine::PlayerPrefs::GetInt(catalogue::GunSkinKey(gunNum)) != 1) return;
    for (const auto& m : mesh) {
        if (auto* r = m.get()) r->material = gunsMaterial;
        engine::Log("GunSkinChanged");
    }
}

REFLECT(WeaponVariant) {
    r.Getter<std::string>("gunsMaterial", [](WeaponVariant& w) { return w.gunsMaterial.name; });
    r.Field("mesh", &WeaponVariant::mesh);
    r.Field("gunNum", &WeaponVariant::gunNum);
}
