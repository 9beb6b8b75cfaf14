// How the enemy units see and hurt a hero: the enemy-AI package's hits reach whatever can be
// hurt on the object they attack, and on a hero that is this, which hands the damage to the
// hero's MergerController. A dying hero takes it away, so enemies stop picking it.
#pragma once

#include "platform/core/component.h"
#include "platform/core/damage.h"

class HeroDamageReceiver : public engine::Component, public engine::DamageReceiver {
    COMPONENT(HeroDamageReceiver)
public:
    void ReceiveDamage(const engine::DamageInfo& info) override;
    bool IsDead() const override;
};
