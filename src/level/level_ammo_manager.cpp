/*
 * Refills the selected weapon from its catalogue row. Both refills take the same path: empty the
 * active weapon's clip, find the row for the stored "selectedWeapon", put a round count into the
 * ammunition store and into Constant::Ammo, then have the shooter manager reload. The plain reload
 * only reads the profile. The rewarded one can write a doubled count back, which later reloads
 * then start from.
 */
#include "level/level_ammo_manager.h"

#include <climits>

#include "ads/iron_source_ads_manager.h"
#include "platform/core/reflection.h"
#include "platform/core/world.h"
#include "platform/prefs/player_prefs.h"
#include "platform/shooter/shooter_manager.h"
#include "platform/shooter/shooter_weapon.h"
#include "profile/constant.h"
#include "profile/game_catalogue.h"
#include "profile/profile_keys.h"

namespace {

engine::ShooterManager* SceneShooterManager() { return engine::FindObjectOfType<engine::ShooterManager>(); }

// The gun in hand, or else the first shown weapon of the scene.
engine::ShooterWeapon* ActiveWeapon(const engine::ShooterManager* manager) {
    if (manager)
        if (engine::ShooterWeapon* w = manager->CurrentWeapon()) return w;
    return engine::FindObjectOfType<engine::ShooterWeapon>();
}

}  // namespace

void LevelAmmoManager::Reload_Gun() {
    engine::ShooterManager* manager = SceneShooterManager();
    if (engine::ShooterWeapon* weapon = ActiveWeapon(manager)) weapon->roundsInClip = 0;

    // Without a row for the selected weapon the store and Constant::Ammo stay as they are; the
    // reload below still runs.
    if (const catalogue::AmmoKind* row = catalogue::AmmoOf(engine::PlayerPrefs::GetInt(keys::selectedWeapon))) {
        // A fixed start count above 0 overrides the profile; otherwise the count saved under the
        // row's mirror key is used.
        const int32_t rounds = row->fixedStartRounds > 0 ? row->fixedStartRounds
                                                         : engine::PlayerPrefs::GetInt(row->mirrorKey);
        AddAmmo(row->ammoName, row->ammoId, rounds);
        Constant::Ammo = rounds;
    }
    if (manager) manager->ReloadWeapon();
}

void LevelAmmoManager::onPress_GetBullets() {
    auto ads = IronSourceAdsManager::Instance;
    if (!ads) return;
    // The reward may arrive after this component is destroyed, so the callback holds a handle and
    // pays nothing once that is empty.
    engine::Handle<LevelAmmoManager> self(this);
    ads->ShowRewardedVideo(
        [self] {
            if (LevelAmmoManager* ammo = self.get()) ammo->ADDExtraAmmo();
        },
        "BulletsReward");
    ads->SendFirebaseEvent("BulletsReward_RV");
}

void LevelAmmoManager::ADDExtraAmmo() {
    engine::ShooterManager* manager = SceneShooterManager();
    engine::ShooterWeapon* weapon = ActiveWeapon(manager);
    if (weapon) weapon->roundsInClip = 0;

    if (const catalogue::AmmoKind* row = catalogue::AmmoOf(engine::PlayerPrefs::GetInt(keys::selectedWeapon))) {
        int32_t added = row->fixedRewardRounds;
        if (row->fixedRewardRounds <= 0) {
            // Doubling again and again stops at the largest count rather than wrapping.
            const int32_t stored = engine::PlayerPrefs::GetInt(row->mirrorKey);
            // The limit is tested before multiplying because signed overflow is undefined:
            // 1073741823 still doubles to 2147483646, one more gives INT32_MAX.
            added = stored > INT32_MAX / 2 ? INT32_MAX : (stored < INT32_MIN / 2 ? INT32_MIN : stored * 2);
            // Saving makes the gain last: 30 stored rounds become 60, and the next reward makes
            // them 120.
            engine::PlayerPrefs::SetInt(row->mirrorKey, added);
        }
        AddAmmo(row->ammoName, row->ammoId, added);
        Constant::Ammo = added;
        if (weapon) {
            // The capacity is raised along with the rounds, so the whole reward fits in one clip.
            weapon->roundsInClip = Constant::Ammo;
            weapon->clipSize = Constant::Ammo;
        }
    }
    if (manager) manager->ReloadWeapon();
}

namespace {
// Added to the package's own registration of AmmoManager.
const bool kRegistered = [] {
    engine::Registrar<LevelAmmoManager> r(engine::Reflection::Declare(engine::AmmoManager::kTypeName, false));
    r.Op("Reload_Gun", &LevelAmmoManager::Reload_Gun);
    r.Op("onPress_GetBullets", &LevelAmmoManager::onPress_GetBullets);
    r.Op("ADDExtraAmmo", &LevelAmmoManager::ADDExtraAmmo);
    return true;
}();
}  // namespace
