/*
 * Pauses play while the offer is up and leaves restarting the clock to UI_Manager. A watched video
 * runs GivePowerUps and then StartTimerAgain; a refusal runs ShowAdNow. Both set the time scale
 * back to 1 and hide the panel, so each way out has to reach UI_Manager.
 */
#include "level_ui/special_offer.h"

#include "ads/iron_source_ads_manager.h"
#include "level_ui/power_ups.h"
#include "level_ui/ui_manager.h"
#include "platform/core/reflection.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

void SpecialOffer::OnEnable() { engine::Time::SetTimeScale(0.0f); }

void SpecialOffer::onPress_Claim() {
    auto ads = IronSourceAdsManager::Instance;
    if (!ads) return;
    engine::Handle<SpecialOffer> self(this);
    // The callback tests this handle before using it, so a reward that arrives once the pop-up is
    // gone is dropped.
    ads->ShowRewardedVideo(
        [self] {
            if (auto offer = self) offer->GivePowerUps();
        },
        "3_in_1_offer");
}

void SpecialOffer::GivePowerUps() {
    // The offer grants the health boost whatever the player's health: the button's limit is
    // the button's own.
    if (auto* powerUps = engine::FindObjectOfType<PowerUps>()) {
        powerUps->ResultOfGainDamage();
        powerUps->ResultOfGainHealth();
        powerUps->ResultOfGainSpeed();
    }
    if (auto ui = UI_Manager::instance) ui->StartTimerAgain();
}

void SpecialOffer::onPress_NoThanks() {
    if (auto ui = UI_Manager::instance) ui->ShowAdNow();
}

REFLECT(SpecialOffer) {
    r.Op("onPress_Claim", &SpecialOffer::onPress_Claim);
    r.Op("GivePowerUps", &SpecialOffer::GivePowerUps);
    r.Op("onPress_NoThanks", &SpecialOffer::onPress_NoThanks);
}
