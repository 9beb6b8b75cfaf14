/*
 * Runs three timed boosts through one shared path. A Gain method requests a video, and its reward
 * calls the matching ResultOf method, which applies the effect and hands over to StartBoost. That
 * turns the button off and schedules the countdown, which schedules itself again each second until
 * CountDown reports the end and the button comes back. Speed and damage are then undone; health
 * has nothing to undo.
 */
#include "level_ui/power_ups.h"

#include <string>

#include "ads/iron_source_ads_manager.h"
#include "platform/core/reflection.h"
#include "platform/core/world.h"
#include "platform/prefs/player_prefs.h"
#include "platform/shooter/third_person_controller.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "profile/profile_keys.h"

namespace {
// Both applied and taken back with this one constant, so the multiplier returns to where it was.
constexpr float kSpeedFactor = 3.0f;
constexpr float kExtraHealth = 200.0f;
constexpr float kLowestHealthForVideo = 2.0f;  // at or below this the health button does nothing
constexpr float kStep = 1.0f;

// The badge is the text's parent object. A missing text or parent is skipped.
void ShowBadge(engine::Text* text, bool shown) {
    if (engine::GameObject* badge = text ? text->gameObject()->parent() : nullptr) badge->SetActive(shown);
}
}  // namespace

// A Boost holds references, so the shared code changes this component's own fields. The countdown
// method named here must be the one that passes the same Boost to CountDown, because that is what
// the next step calls.
PowerUps::Boost PowerUps::SpeedBoost() {
    return {speedPrefab, speedBtn, speedText, speedTime, &PowerUps::DecreaseSpeedTimer};
}
PowerUps::Boost PowerUps::DamageBoost() {
    return {damagePrefab, damageBtn, damageText, damageTime, &PowerUps::DecreaseDamageTimer};
}
PowerUps::Boost PowerUps::HealthBoost() {
    return {healthPrefab, healthBtn, healthText, healthTime, &PowerUps::DecreaseHealthTimer};
}

// ---------------------------------------------------------------- buying

void PowerUps::RequestVideo(void (PowerUps::*reward)(), const char* placement) {
    auto ads = IronSourceAdsManager::Instance;
    if (!ads) return;
    // The handle is tested when the reward arrives, so a callback that outlives the component does
    // nothing.
    engine::Handle<PowerUps> self(this);
    ads->ShowRewardedVideo(
        [self, reward] {
            if (auto* p = self.get()) (p->*reward)();
        },
        placement);
}

PowerUps::Slot PowerUps::SlotOf(catalogue::PowerUp::Kind kind) {
    switch (kind) {
        case catalogue::PowerUp::Damage: return {&damageBtn, &damageText, &damagePrefab};
        case catalogue::PowerUp::Health: return {&healthBtn, &healthText, &healthPrefab};
        // Speed leaves the switch for the shared return, which also serves a value that matches no
        // case.
        case catalogue::PowerUp::Speed: break;
    }
    return {&speedBtn, &speedText, &speedPrefab};
}

void PowerUps::GainSpeed() {
    RequestVideo(&PowerUps::ResultOfGainSpeed, catalogue::PowerUpOf(catalogue::PowerUp::Speed).placement);
}

void PowerUps::GainDamage() {
    RequestVideo(&PowerUps::ResultOfGainDamage, catalogue::PowerUpOf(catalogue::PowerUp::Damage).placement);
}

void PowerUps::GainHealth() {
    auto player = playerScr;
    // Checked before the video is requested: health 2 is refused and 2.5 goes through.
    // ResultOfGainHealth tests for death again, since health can change before the reward.
    if (!player || player->health <= kLowestHealthForVideo) return;
    RequestVideo(&PowerUps::ResultOfGainHealth, catalogue::PowerUpOf(catalogue::PowerUp::Health).placement);
}

// ---------------------------------------------------------------- boosts

void PowerUps::StartBoost(const Boost& boost) {
    if (boost.prefab) engine::Instantiate(boost.prefab);
    // Off until CountDown ends the boost, so the button cannot start a second countdown on the
    // same counter.
    if (auto* button = boost.button.get()) button->interactable = false;
    if (auto* text = boost.text.get()) {
        // Shows the full time at once; the first decrease comes one step later.
        text->text = std::to_string(boost.time);
        ShowBadge(text, true);
    }
    Invoke(boost.countdown, kStep);
}

bool PowerUps::CountDown(const Boost& boost) {
    // From 60 the first step shows 59 and the sixtieth shows 0. The call after that finds 0 and
    // takes the ending branch below.
    if (boost.time >= 1) {
        // Boost is const here, but its time member is a reference, so this lowers the component's
        // own counter.
        boost.time -= 1;
        if (auto* text = boost.text.get()) text->text = std::to_string(boost.time);
        Invoke(boost.countdown, kStep);
        return false;
    }
    // Refilled here for the next boost, because StartBoost shows and uses the counter without
    // setting it.
    boost.time = catalogue::kBoostSeconds;
    if (auto* button = boost.button.get()) button->interactable = true;
    ShowBadge(boost.text.get(), false);
    return true;
}

void PowerUps::ResultOfGainSpeed() {
    // Multiplied rather than assigned, so other factors in the multiplier survive: 1 becomes 3,
    // and 1.5 becomes 4.5 and later 1.5 again.
    if (auto player = playerScr) player->speedMultiplier *= kSpeedFactor;
    StartBoost(SpeedBoost());
}

void PowerUps::ResultOfGainDamage() {
    // The projectiles made while this is 1 carry damage 100.
    engine::PlayerPrefs::SetInt(keys::Damage, 1);
    StartBoost(DamageBoost());
}

void PowerUps::ResultOfGainHealth() {
    // A video that pays after the player died during it must not bring the player back: only
    // the fail panel's revive does that.
    if (auto player = playerScr; player && !player->IsDead()) player->AddHealth(kExtraHealth);
    // The button and badge go through the countdown even when no health was added.
    StartBoost(HealthBoost());
}

void PowerUps::DecreaseSpeedTimer() {
    // True only on the final step, so the division happens once per countdown.
    if (CountDown(SpeedBoost()))
        if (auto player = playerScr) player->speedMultiplier /= kSpeedFactor;
}

void PowerUps::DecreaseDamageTimer() {
    // Takes back the flag that ResultOfGainDamage set.
    if (CountDown(DamageBoost())) engine::PlayerPrefs::SetInt(keys::Damage, 0);
}

// The result is ignored because the added health is not taken away again.
void PowerUps::DecreaseHealthTimer() { CountDown(HealthBoost()); }

REFLECT(PowerUps) {
    r.Field("speedPrefab", &PowerUps::speedPrefab);
    r.Field("damagePrefab", &PowerUps::damagePrefab);
    r.Field("healthPrefab", &PowerUps::healthPrefab);
    r.Field("speedBtn", &PowerUps::speedBtn);
    r.Field("damageBtn", &PowerUps::damageBtn);
    r.Field("healthBtn", &PowerUps::healthBtn);
    r.Field("speedText", &PowerUps::speedText);
    r.Field("damageText", &PowerUps::damageText);
    r.Field("healthText", &PowerUps::healthText);
    r.Field("speedTime", &PowerUps::speedTime);
    r.Field("damageTime", &PowerUps::damageTime);
    r.Field("healthTime", &PowerUps::healthTime);
    r.Field("playerScr", &PowerUps::playerScr);
    r.Op("GainSpeed", &PowerUps::GainSpeed);
    r.Op("GainDamage", &PowerUps::GainDamage);
    r.Op("GainHealth", &PowerUps::GainHealth);
    r.Op("ResultOfGainSpeed", &PowerUps::ResultOfGainSpeed);
    r.Op("ResultOfGainDamage", &PowerUps::ResultOfGainDamage);
    r.Op("ResultOfGainHealth", &PowerUps::ResultOfGainHealth);
    r.Op("DecreaseSpeedTimer", &PowerUps::DecreaseSpeedTimer);
    r.Op("DecreaseDamageTimer", &PowerUps::DecreaseDamageTimer);
    r.Op("DecreaseHealthTimer", &PowerUps::DecreaseHealthTimer);
}
