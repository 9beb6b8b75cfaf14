// Damage between the shooter's player, the monsters and the merge heroes, without either
// package knowing the other: whatever can be hurt implements DamageReceiver on one of its
// components, and an attacker finds it with GetComponent<DamageReceiver>().
#pragma once

namespace engine {

class GameObject;

enum class TargetKind { Player, AI, NonAI };

struct DamageInfo {
    int amount = 0;
    GameObject* attacker = nullptr;  // may be null (a fall, an explosion)
    TargetKind attackerKind = TargetKind::Player;
    float ragdollForce = 0.0f;
    bool critical = false;
};

class DamageReceiver {
public:
    virtual ~DamageReceiver() = default;
    virtual void ReceiveDamage(const DamageInfo& info) = 0;
    virtual bool IsDead() const = 0;
};

}  // namespace engine
