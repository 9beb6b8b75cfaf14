/*
 * Turns the player's trigger contacts into a gun swap. Touching remembers the box, shows the
 * button and stores the offered gun in the shared Constant::LootBoxGunNumber. Pressing the button
 * requests a rewarded video whose callback runs ChangeGun, which reads that number at payout, not
 * at the press.
 */
#include "level/player_trigger_handler.h"

#include "ads/iron_source_ads_manager.h"
#include "level/varden_weapon_manager.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/prefs/player_prefs.h"
#include "profile/constant.h"
#include "profile/game_catalogue.h"
#include "profile/profile_keys.h"

// Enter and stay both come here, so it repeats during a contact; each step just sets the same
// state again.
void PlayerTriggerHandler::Touching(engine::Collider& other) {
    engine::GameObject* o = other.gameObject();
    if (o->CompareTag("LootBox")) ColliderObject = o;
    if (o->CompareTag("Lid"))
        if (engine::GameObject* button = RewardBtn.get()) button->SetActive(true);
    if (o->CompareTag("SniperGun")) Constant::LootBoxGunNumber = 3;
    if (o->CompareTag("RPGGun")) Constant::LootBoxGunNumber = 4;
    if (o->CompareTag("ShotGun")) Constant::LootBoxGunNumber = 2;
}

void PlayerTriggerHandler::OnTriggerExit(engine::Collider& other) {
    if (other.gameObject()->CompareTag("Lid"))
        if (engine::GameObject* button = RewardBtn.get()) button->SetActive(false);
}

void PlayerTriggerHandler::OnPress_ChangeGun() {
    auto ads = IronSourceAdsManager::Instance;
    if (!ads) return;
    // The callback may run after this component is gone, so it holds a handle and then does
    // nothing.
    engine::Handle<PlayerTriggerHandler> self(this);
    ads->ShowRewardedVideo(
        [self] {
            if (PlayerTriggerHandler* handler = self.get()) handler->ChangeGun();
        },
        "LootBoxRewardedVideo");
    ads->SendFirebaseEvent("LootBox_RV");
}

void PlayerTriggerHandler::ChangeGun() {
    // The box's gun is a shared value a script can write: one that names no gun is refused.
    if (!catalogue::IsGun(Constant::LootBoxGunNumber)) {
        engine::Log("PlayerTriggerHandler.ChangeGun: no gun " + std::to_string(Constant::LootBoxGunNumber));
        return;
    }
    // With the skin flag off, ShooterChanges::SlotIcon gives no override and the slot shows the
    // item's own icon.
    Constant::GunSkinActive = false;
    engine::PlayerPrefs::SetInt(keys::selectedWeapon, Constant::LootBoxGunNumber);
    if (auto* weapons = engine::FindObjectOfType<VardenWeaponManager>()) weapons->Add();
    if (engine::GameObject* box = ColliderObject.get()) box->SetActive(false);
    // Hidden here directly, without waiting for the player to leave the lid's trigger.
    if (engine::GameObject* button = RewardBtn.get()) button->SetActive(false);
}

REFLECT(PlayerTriggerHandler) {
    r.Field("RewardBtn", &PlayerTriggerHandler::RewardBtn);
    r.Field("ColliderObject", &PlayerTriggerHandler::ColliderObject);
    r.Op("OnPress_ChangeGun", &PlayerTriggerHandler::OnPress_ChangeGun);
    r.Op("ChangeGun", &PlayerTriggerHandler::ChangeGun);
}
