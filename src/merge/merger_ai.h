// An enemy unit of the merge battle. It moves and attacks through the enemy-AI package (its
// agent is switched off until the fight starts); the heroes' hits lower `currentHp` here.
// At 0 it counts itself out of the battle once, plays its burst, and is removed 0.1 s later,
// after which the heroes look for new targets.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {
class Image;
}  // namespace engine

class MergerAI : public engine::Component {
    COMPONENT(MergerAI)
public:
    int32_t initialHp = 100;
    int32_t currentHp = 100;
    engine::Handle<engine::Image> healthBar;
    engine::Handle<engine::GameObject> particle;  // death burst, a hidden child until it plays
    bool isDead = false;

    void OnEnable() override;
    void Update() override;

    void DeadMethod();
    void DestroyNow();
    void GetDamage(int damageAmount);
};

// Moves a health bar's fill toward `health` / `full` by the frame's game time, as both kinds
// of unit show it.
void EaseHealthBar(engine::Image* bar, int32_t health, int32_t full);
// health - damage, held inside the 32-bit range whatever a caller passes.
int32_t LoweredBy(int32_t health, int damage);
