// A plain fighter for bystanders and show pieces: it stands (or goes where its navigation
// mover is sent) until it is provoked, then walks up to the player and hits it every
// `attackInterval` seconds. An aggressive one is provoked at first sight (within
// `detectRange`); any one is provoked by being hurt. At 0 health it stops for good.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/damage.h"
#include "platform/core/handle.h"

namespace engine {

class SimpleMeleeAI : public Component, public DamageReceiver {
    COMPONENT(SimpleMeleeAI)
public:
    bool aggressive = false;  // attacks the player on sight
    float detectRange = 10.0f;
    float loseRange = 25.0f;  // gives up the chase beyond this
    float attackRange = 1.5f;
    int32_t damage = 10;
    float attackInterval = 1.0f;
    float moveSpeed = 2.5f;  // without a navigation mover
    float health = 50.0f;
    Handle<GameObject> target;  // the object tagged "Player" when unset

    bool provoked = false;
    int32_t attacks = 0;

    void ReceiveDamage(const DamageInfo& info) override;
    bool IsDead() const override { return health <= 0.0f; }
    // Provoked now: chasing and hitting the target.
    bool hostile() const { return !IsDead() && provoked; }

    void Update() override;

private:
    void Chase(const Vec3& to, float dt);
    double nextAttack_ = 0.0;
    double nextRepath_ = 0.0;
};

}  // namespace engine
