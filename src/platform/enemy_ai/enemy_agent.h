// A monster of the enemy-AI package: its health (a whole number) and damage intake, its
// death state, and the think step that drives its detection and behaviours (components on
// the same object; either may be left out). Disabling the agent stops its thinking, so the
// monster stands where it is; damage still reaches it.
//
// Damage lowers the health; at 0 or less a living agent runs its death state once:
//   1. isDead is set and onDeath is invoked (scene content binds its kill marker here);
//   2. the death hooks run in the order they were added (the game's kill handling);
//   3. DeathHandling: the package's own (stop moving, "die" trigger, colliders off except
//      keepColliders, the body falls over away from the last attacker).
// A dead agent takes no more damage: its health stays as it is, whatever is dealt.
//
// Hook points for the game: onDeath (bound by name or listened to), AddDeathHook, and the
// virtual RunDeathState / DeathHandling of a derived agent.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/damage.h"
#include "platform/enemy_ai/agent_event.h"

namespace engine {

class Animator;
class Collider;
class EnemyAIDirector;
class EnemyBehaviours;
class EnemyDetection;
class NavMeshAgent;

class EnemyAgent : public Component, public DamageReceiver {
    COMPONENT(EnemyAgent)
public:
    int startingHealth = 100;  // the health the agent wakes with
    int health = 100;
    bool isDead = false;
    TargetKind kind = TargetKind::AI;  // what the agent's own hits say it is

    // ---- death handling
    bool fallOverOnDeath = true;
    float fallSeconds = 0.6f;
    // What falls over; the agent's own object when empty. Point it at the model child when
    // the game turns the agent's object itself (a boss kept facing the player).
    Handle<GameObject> body;
    bool disableCollidersOnDeath = true;
    std::vector<Handle<Collider>> keepColliders;  // left on at death (a head the game still aims at)
    std::string deathTrigger = "die";

    AgentEvent onDeath;
    using DeathHook = std::function<void(EnemyAgent&)>;
    void AddDeathHook(DeathHook hook);

    // The package's damage operation. `attackerKind` is what the attacker is (the player, an
    // AI, something else); a negative amount is refused.
    void Damage(int amount, TargetKind attackerKind, GameObject* attacker, float ragdollForce, bool critical);
    // Damage from the player with no attacker object (buttons, the driver).
    void Damage(int amount);

    void ReceiveDamage(const DamageInfo& info) override;
    bool IsDead() const override { return isDead; }

    // The last damage taken.
    Handle<GameObject> lastAttacker;
    TargetKind lastAttackerKind = TargetKind::Player;
    float lastRagdollForce = 0.0f;
    bool lastHitCritical = false;
    double lastHitTime = -1.0e9;  // game time of the last damage that hurt (for the hit flash)

    EnemyDetection* detection() const;
    EnemyBehaviours* behaviours() const;
    NavMeshAgent* navAgent() const;
    Animator* animator() const;
    bool isOnNavMesh() const;
    // The fall has ended (or there is none to play).
    bool fallen() const { return isDead && !falling_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    virtual void RunDeathState();
    virtual void DeathHandling();

private:
    void Think();
    void TickFall();
    void FindParts() const;

    std::vector<DeathHook> deathHooks_;
    EnemyAIDirector* director_ = nullptr;  // lives as long as the world
    int thinkIn_ = 1;
    double lastThink_ = -1.0;

    bool falling_ = false;
    float fallElapsed_ = 0.0f;
    Vec3 fallAxis_{1, 0, 0};
    Quat fallStart_{1, 0, 0, 0};

    mutable bool partsFound_ = false;
    mutable Handle<EnemyDetection> detection_;
    mutable Handle<EnemyBehaviours> behaviours_;
    mutable Handle<NavMeshAgent> nav_;
    mutable Handle<Animator> animator_;
};

}  // namespace engine
