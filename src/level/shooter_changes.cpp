/*
 * Puts this game's functions into the shooter package's static hook pointers, through which the
 * package calls them. They keep no state of their own but work from player preferences and the
 * shared Constant values, and SetAmmoToGun also writes to the latter. The hooks have no effect
 * until Install has run.
 */
#include "level/shooter_changes.h"

#include <variant>

#include "ads/app_open_ad_manager.h"
#include "level/level_screen.h"
#include "platform/core/reflection.h"
#include "platform/prefs/player_prefs.h"
#include "platform/shooter/shooter_projectile.h"
#include "platform/shooter/shooter_weapon.h"
#include "platform/shooter/third_person_camera.h"
#include "profile/constant.h"
#include "profile/game_catalogue.h"
#include "profile/profile_keys.h"

namespace {
constexpr int32_t kBoostedDamage = 100;
}  // namespace

void ShooterChanges::Install() {
    engine::ShooterHooks::loadedRoundsRead = &ShooterChanges::SetAmmoToGun;
    engine::ShooterHooks::projectileCreated = &ShooterChanges::ProjectileCreated;
    engine::ShooterHooks::slotIcon = &ShooterChanges::SlotIcon;
    engine::ShooterHooks::hudStarted = &ShooterChanges::HudStarted;
    engine::ShooterHooks::cameraStarted = &ShooterChanges::CameraStarted;
    engine::ShooterHooks::soundAllowed = &ShooterChanges::SoundAllowed;
}

// A read with side effects. With 30 rounds bought, the first read sets the clip and its size to 30
// and returns 30; once a shot leaves 29, the next read skips the refill and returns 29.
int32_t ShooterChanges::SetAmmoToGun(engine::ShooterWeapon& weapon) {
    if (!Constant::oneTimeAmmoUpdate) {
        // Set before the lookup, so a weapon choice without an ammo row also uses up the refill
        // and the clip stays as it was.
        Constant::oneTimeAmmoUpdate = true;
        if (const catalogue::AmmoKind* row = catalogue::AmmoOf(engine::PlayerPrefs::GetInt(keys::selectedWeapon))) {
            const int32_t bought = engine::PlayerPrefs::GetInt(row->spareKey);
            weapon.roundsInClip = bought;
            weapon.clipSize = bought;
        }
    }
    // Copied on every read, not just at the refill, so the shared count follows the shots.
    Constant::Ammo = weapon.roundsInClip;
    return weapon.roundsInClip;
}

void ShooterChanges::ProjectileCreated(engine::ShooterProjectile& projectile) {
    if (engine::PlayerPrefs::GetInt(keys::Damage) == 1) projectile.damage = kBoostedDamage;
}

std::optional<std::string> ShooterChanges::SlotIcon(const engine::InventoryItem&) {
    if (!Constant::GunSkinActive) return std::nullopt;
    // Without the panels, or with no picture for that skin, the item keeps its own icon.
    LevelScreen* screen = LevelScreen::panels.get();
    return screen ? screen->GunSkinIcon(Constant::GunSkinNumber) : std::nullopt;
}

void ShooterChanges::HudStarted(engine::ShooterHud&) { AppOpenAdManager::ShowAdIfComingFromSplash(); }

void ShooterChanges::CameraStarted(engine::ThirdPersonCamera& camera) {
    // Read once at camera start; this hook does not pass later preference changes to a running
    // camera.
    camera.sensitivity = engine::PlayerPrefs::GetFloat(keys::sensitivityValue);
}

bool ShooterChanges::SoundAllowed(engine::ShooterSound) {
    return engine::PlayerPrefs::GetFloat(keys::soundValue) != 0.0f;
}

namespace {
// The weapon's clip set-up by the game's name, beside the package's own weapon registration.
const bool kRegistered = [] {
    engine::Registrar<engine::ShooterWeapon> r(engine::Reflection::Declare(engine::ShooterWeapon::kTypeName, false));
    // Runs the same function as the hook, so a call by name can also use up the refill.
    r.Op("SetAmmoToGun", [](engine::ShooterWeapon& weapon) { return ShooterChanges::SetAmmoToGun(weapon); });
    return true;
}();
}  // namespace
