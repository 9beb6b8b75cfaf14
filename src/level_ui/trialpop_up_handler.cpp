/*
 * Lets the player try a gun for a rewarded video. A press checks and remembers the gun number, the
 * reward callback runs changeGun, and that stores the weapon, has it equipped and hands the clock
 * and the offer cycle back to UI_Manager. Declining goes through ShowAdNow instead.
 */
#include "level_ui/trialpop_up_handler.h"

#include <string>

#include "ads/iron_source_ads_manager.h"
#include "level/level_links.h"
#include "level/npc_spawner.h"
#include "level_ui/ui_manager.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/time.h"
#include "platform/prefs/player_prefs.h"
#include "profile/constant.h"
#include "profile/game_catalogue.h"
#include "profile/profile_keys.h"

namespace {
// The number becomes the stored weapon: one that names no gun would break the next level.
bool IsGun(int32_t number, const char* step) {
    if (catalogue::IsGun(number)) return true;
    engine::Log(std::string("TrialpopUpHandler.") + step + ": no gun " + std::to_string(number) +
                "; the selected weapon stays");
    return false;
}
}  // namespace

void TrialpopUpHandler::OnEnable() {
    auto spawner = NPCSpawner::instance;
    if (!(spawner && spawner->completed)) engine::Time::SetTimeScale(0.0f);
}

void TrialpopUpHandler::onPress_TrialpopUpGuns(int32_t GunNumber) {
    if (!IsGun(GunNumber, "onPress_TrialpopUpGuns")) return;
    // Kept in a field because changeGun takes no argument and reads it when the reward arrives.
    gunNumber = GunNumber;
    auto ads = IronSourceAdsManager::Instance;
    if (!ads) return;
    engine::Handle<TrialpopUpHandler> self(this);
    ads->ShowRewardedVideo(
        [self] {
            if (auto trial = self) trial->changeGun();
        },
        "TrialPopUp_Gun_Video");
    ads->SendFirebaseEvent("TrialPopUpGun_RV");
}

void TrialpopUpHandler::changeGun() {
    // Checked again because gunNumber and changeGun are both reflected, so this can run with a
    // number that did not pass through the button.
    if (!IsGun(gunNumber, "changeGun")) return;
    if (catalogue::IsSkin(gunNumber)) {
        Constant::GunSkinActive = true;
        Constant::GunSkinNumber = gunNumber;
    } else {
        // GunSkinNumber keeps its old value here; the flag alone is cleared.
        Constant::GunSkinActive = false;
    }
    // Must be stored before the call below, which equips whatever weapon is stored.
    engine::PlayerPrefs::SetInt(keys::selectedWeapon, gunNumber);
    // The in-level weapon manager equips the stored weapon now, when the scene has one.
    level_links::CallShared("VardenWeaponManager", "Add");
    if (auto ui = UI_Manager::instance) ui->StartTimerAgain();
}

void TrialpopUpHandler::onPress_NoThanks() {
    if (auto ui = UI_Manager::instance) ui->ShowAdNow();
}

REFLECT(TrialpopUpHandler) {
    r.Field("gunNumber", &TrialpopUpHandler::gunNumber);
    r.Op("onPress_TrialpopUpGuns", &TrialpopUpHandler::onPress_TrialpopUpGuns);
    r.Op("changeGun", &TrialpopUpHandler::changeGun);
    r.Op("onPress_NoThanks", &TrialpopUpHandler::onPress_NoThanks);
}
