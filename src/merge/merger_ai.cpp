/*
 * Keeps an enemy unit's health and removes the unit when it runs out, with two health helpers that
 * heroes use too. Hits only lower currentHp; Update notices zero, so it also catches heroes that
 * write the field directly, and then starts DeadMethod and the delayed DestroyNow.
 */
#include "merge/merger_ai.h"

#include <algorithm>
#include <cstdint>

#include "merge/merger_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"

void EaseHealthBar(engine::Image* bar, int32_t health, int32_t full) {
    if (!bar) return;
    const float to = static_cast<float>(health) / static_cast<float>(full);
    const float t = std::clamp(engine::Time::deltaTime(), 0.0f, 1.0f);
    const float from = bar->fillAmount;
    // Covers a share of the gap equal to the frame time: from 1.0 toward 0.5 at 0.02 s gives 0.99.
    // The clamp on t prevents overshooting after a long frame.
    bar->fillAmount = from + (to - from) * t;  // the bar clamps to 0..1
}

int32_t LoweredBy(int32_t health, int damage) {
    const long long v = static_cast<long long>(health) - damage;
    return static_cast<int32_t>(std::clamp<long long>(v, INT32_MIN, INT32_MAX));
}

void MergerAI::OnEnable() { currentHp = initialHp; }

void MergerAI::Update() {
    EaseHealthBar(healthBar.get(), currentHp, initialHp);
    // Health stays at or below zero until removal, so isDead keeps the count from dropping again
    // each frame.
    if (!isDead && currentHp <= 0) {
        isDead = true;
        if (auto manager = MergerManager::instance) manager->enemiesCount -= 1;
        DeadMethod();
    }
}

void MergerAI::DeadMethod() {
    if (engine::GameObject* burst = particle.get()) {
        // Detached first, or the burst would be destroyed along with the unit 0.1 s later.
        burst->SetParent(nullptr, true);
        burst->SetActive(true);
    }
    gameObject()->tag = "Untagged";
    Invoke(&MergerAI::DestroyNow, 0.1f);
}

void MergerAI::DestroyNow() {
    if (auto manager = MergerManager::instance) manager->FindTargetAgain();
    engine::Destroy(gameObject());
}

void MergerAI::GetDamage(int damageAmount) {
    if (currentHp > 0) currentHp = LoweredBy(currentHp, damageAmount);
}

REFLECT(MergerAI) {
    r.Field("initialHp", &MergerAI::initialHp);
    r.Field("currentHp", &MergerAI::currentHp);
    r.Field("healthBar", &MergerAI::healthBar);
    r.Field("particle", &MergerAI::particle);
    r.Field("isDead", &MergerAI::isDead);
    r.Op("DeadMethod", &MergerAI::DeadMethod);
    r.Op("DestroyNow", &MergerAI::DestroyNow);
    r.Op("GetDamage", &MergerAI::GetDamage);
}
