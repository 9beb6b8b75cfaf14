/*
 * Shows a boss's health in a separate bar that is visible only while a living boss exists. Each
 * frame it finds the boss anew, switches the bar on or off, and eases the fill towards the agent's
 * health.
 */
#include "level/boss_health_bar.h"

#include <algorithm>
#include <string>

#include "level/boss_handler.h"
#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/enemy_ai/enemy_agent.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {
constexpr float kFullHealth = 1000.0f;
constexpr float kSettleRate = 4.0f;  // as the bar over the boss's head
}  // namespace

void BossHealthBar::Update() {
    const BossHandler* boss = engine::World::Current().FindObjectOfType<BossHandler>();
    const engine::EnemyAgent* agent = boss ? boss->GetComponent<engine::EnemyAgent>() : nullptr;
    // A head-shot kill leaves the agent at 1 health, so health alone cannot tell. A non-null agent
    // also implies a non-null boss, which the last test relies on.
    const bool alive = agent && !agent->isDead && agent->health > 0 && !boss->BossisDead;
    if (engine::GameObject* o = bar.get(); o && o->activeSelf() != alive) {
        o->SetActive(alive);
        // On appearing, the fill jumps straight to the current health instead of easing from an
        // old value.
        if (alive)
            if (engine::Image* f = fill.get()) f->fillAmount = static_cast<float>(agent->health) / kFullHealth;
    }
    if (!alive) return;
    if (engine::Image* f = fill.get()) {
        const float target = static_cast<float>(agent->health) / kFullHealth;
        // A 0.05 s frame gives 0.2, so a fill of 1.0 heading for 0.5 moves to 0.9. The cap makes
        // frames over 0.25 s land on the target rather than overshoot.
        const float k = std::min(1.0f, engine::Time::deltaTime() * kSettleRate);
        f->fillAmount = f->fillAmount + (target - f->fillAmount) * k;
    }
    // The number changes at once, ahead of the easing fill.
    if (engine::Text* t = healthText.get()) t->text = std::to_string(agent->health);
}

REFLECT(BossHealthBar) {
    r.Field("bar", &BossHealthBar::bar);
    r.Field("fill", &BossHealthBar::fill);
    r.Field("healthText", &BossHealthBar::healthText);
}
