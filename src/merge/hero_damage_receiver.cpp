/*
 * Passes a hit's amount to the MergerController on the same object. Without that component the
 * damage is dropped and IsDead answers true, as for a hero at zero health.
 */
#include "merge/hero_damage_receiver.h"

#include "merge/merger_controller.h"
#include "platform/core/reflection.h"

void HeroDamageReceiver::ReceiveDamage(const engine::DamageInfo& info) {
    if (auto* hero = GetComponent<MergerController>()) hero->GetDamage(info.amount);
}

bool HeroDamageReceiver::IsDead() const {
    const auto* hero = GetComponent<MergerController>();
    return !hero || hero->isDead || hero->currentHP <= 0;
}

REFLECT(HeroDamageReceiver) {
    r.Getter<bool>("IsDead", [](HeroDamageReceiver& d) { return d.IsDead(); });
}
