// What an agent does about its target: chase it over the navigation mesh and, within
// `attackDistance`, turn to it and attack every `attackCooldown` seconds. An attack sets the
// animator's `attackTrigger`; the attack clip's event calls AttackHit (registered by that
// name), which deals `damagePerHit` to the target's DamageReceiver if it is still within
// reach. Without an animator that has the trigger, the hit lands when the attack starts.
#pragma once

#include <string>

#include "platform/core/component.h"

namespace engine {

class EnemyAgent;

class EnemyBehaviours : public Component {
    COMPONENT(EnemyBehaviours)
public:
    float attackDistance = 1.8f;  // on the ground plane, agent to target
    float hitReach = 0.6f;        // a hit lands within attackDistance + hitReach
    int damagePerHit = 10;
    float attackCooldown = 1.5f;
    float hitForce = 0.0f;        // passed as the hit's ragdoll force
    float turnSpeed = 360.0f;     // degrees per second while facing the target
    float repathDistance = 0.5f;  // the target moves this far (or a tenth of the way) before the path is asked again
    std::string attackTrigger = "attack";
    std::string movingBool = "moving";

    // Forgets the target and looks for a new one at once (after a target's death).
    void Retarget();
    // The attack clip's hit.
    void AttackHit();
    // Stops chasing and attacking (death, disabling).
    void Stop();

    bool attacking() const { return attacking_; }
    bool chasing() const { return chasing_; }
    int hitsLanded() const { return hitsLanded_; }

    // Called by the agent when it thinks, with the game seconds since its last think.
    void Think(EnemyAgent& agent, float dt);

    void Start() override;

private:
    void StartAttack(EnemyAgent& agent, GameObject* target);
    void SetMoving(EnemyAgent& agent, bool moving);
    void Face(const Vec3& point, float dt);

    Handle<GameObject> attackTarget_;
    Vec3 requested_{0.0f};
    double nextAttack_ = 0.0;
    bool chasing_ = false;
    bool attacking_ = false;
    bool moving_ = false;
    int hitsLanded_ = 0;
};

}  // namespace engine
