/*
 * Takes damage, runs the death sequence and paces the thinking of detection and behaviours. While
 * the agent lives, Update counts frames down to the next Think, which asks the director for the
 * following gap, lets detection settle the target and then lets behaviours act on it. Damage
 * lowers the health and at zero or below calls RunDeathState; after that Update only plays the
 * fall. Code called along the way may end the agent, so its state is checked again before going
 * on.
 */
#include "platform/enemy_ai/enemy_agent.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/anim/animator.h"
#include "platform/anim/easing.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/enemy_ai/enemy_ai_director.h"
#include "platform/enemy_ai/enemy_behaviours.h"
#include "platform/enemy_ai/enemy_detection.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/collider.h"

namespace engine {
namespace {

constexpr float kFallDegrees = 90.0f;

// health - amount without wrapping round past the smallest int.
int Lowered(int health, int amount) {
    // Worked out in 64 bits, then held at the lower end: -10 less 2147483647 is -2147483657, which
    // becomes -2147483648. Damage refuses negative amounts, so the upper end needs no limit.
    long long v = static_cast<long long>(health) - amount;
    return static_cast<int>(std::max<long long>(v, std::numeric_limits<int>::min()));
}

}  // namespace

void EnemyAgent::AddDeathHook(DeathHook hook) {
    if (hook) deathHooks_.push_back(std::move(hook));
}

void EnemyAgent::FindParts() const {
    detection_ = Handle<EnemyDetection>(GetComponent<EnemyDetection>());
    behaviours_ = Handle<EnemyBehaviours>(GetComponent<EnemyBehaviours>());
    nav_ = Handle<NavMeshAgent>(GetComponent<NavMeshAgent>());
    animator_ = Handle<Animator>(GetComponent<Animator>());
    // The flag, not the handles, marks the search as done, so an agent that lacks a part does not
    // search again at each access.
    partsFound_ = true;
}

EnemyDetection* EnemyAgent::detection() const {
    if (!partsFound_) FindParts();
    return detection_.get();
}
EnemyBehaviours* EnemyAgent::behaviours() const {
    if (!partsFound_) FindParts();
    return behaviours_.get();
}
NavMeshAgent* EnemyAgent::navAgent() const {
    if (!partsFound_) FindParts();
    return nav_.get();
}
Animator* EnemyAgent::animator() const {
    if (!partsFound_) FindParts();
    return animator_.get();
}

bool EnemyAgent::isOnNavMesh() const {
    NavMeshAgent* nav = navAgent();
    return nav && nav->isActiveAndEnabled() && nav->isOnNavMesh();
}

// Replaces any health set before waking; startingHealth is the value to set.
void EnemyAgent::Awake() { health = startingHealth; }

void EnemyAgent::OnEnable() {
    FindParts();  // parts added since the agent was last enabled
    // Spread the first thoughts of agents created together over a few frames.
    thinkIn_ = 1 + static_cast<int>(instanceId() % 2);
    // Negative means no think yet, so the first step after enabling uses the frame's time and not
    // the whole time spent disabled.
    lastThink_ = -1.0;
}

void EnemyAgent::OnDisable() {
    if (isDead) return;
    if (EnemyBehaviours* b = behaviours()) b->Stop();
}

// ---------------------------------------------------------------- damage and death

void EnemyAgent::Damage(int amount, TargetKind attackerKind, GameObject* attacker, float ragdollForce, bool critical) {
    if (isDead) return;
    if (amount < 0) {
        Log("EnemyAgent '" + gameObject()->name + "': negative damage " + std::to_string(amount) + " refused.");
        return;
    }
    health = Lowered(health, amount);
    // Recorded before the health is tested, because the death hooks and DeathHandling read who
    // struck.
    lastAttacker = Handle<GameObject>(attacker);
    lastAttackerKind = attackerKind;
    lastRagdollForce = ragdollForce;
    lastHitCritical = critical;
    if (amount > 0) lastHitTime = Time::time();
    if (health <= 0) {
        RunDeathState();
        return;
    }
    // Only a survivor gets here. Detection ignores the attacker while it holds a live target.
    if (attacker)
        if (EnemyDetection* d = detection(); d && d->isActiveAndEnabled()) d->NoticeAttacker(attacker);
}

void EnemyAgent::Damage(int amount) { Damage(amount, TargetKind::Player, nullptr, 0.0f, false); }

void EnemyAgent::ReceiveDamage(const DamageInfo& info) {
    Damage(info.amount, info.attackerKind, info.attacker, info.ragdollForce, info.critical);
}

void EnemyAgent::RunDeathState() {
    // Set before any outside code runs, so damage dealt from a binding or hook is refused and
    // cannot start a second death.
    isDead = true;
    onDeath.Invoke();
    const auto hooks = deathHooks_;  // a hook may add hooks
    for (const DeathHook& hook : hooks) hook(*this);
    // A hook may have destroyed the agent, and DeathHandling works on its parts.
    if (!alive()) return;
    DeathHandling();
}

void EnemyAgent::DeathHandling() {
    if (EnemyDetection* d = detection()) d->ClearTarget();
    if (EnemyBehaviours* b = behaviours()) b->Stop();
    if (NavMeshAgent* nav = navAgent()) {
        nav->ResetPath();
        nav->SetEnabled(false);  // out of the crowd: the living walk round the body
    }
    if (Animator* a = animator(); a && !deathTrigger.empty()) a->SetTrigger(deathTrigger);

    if (disableCollidersOnDeath) {
        for (Collider* c : gameObject()->GetComponentsInChildren<Collider>(true)) {
            bool keep = std::any_of(keepColliders.begin(), keepColliders.end(),
                                    [c](const Handle<Collider>& k) { return k.get() == c; });
            if (!keep) c->SetEnabled(false);
        }
    }

    // With no fall to play, fallen() is true from here on.
    falling_ = fallOverOnDeath;
    fallElapsed_ = 0.0f;
    if (!falling_) return;
    GameObject* b = body ? body.get() : gameObject();
    // Each step of the fall turns from this one rotation, so rounding errors do not add up over
    // the frames.
    fallStart_ = b->transform.rotation();
    // Away from whoever struck the blow; backwards when nobody did.
    Vec3 away = -transform().forward();
    if (GameObject* a = lastAttacker.get()) away = transform().position() - a->transform.position();
    away.y = 0.0f;
    // An attacker on the same spot or straight above leaves no level direction, and normalizing a
    // zero vector gives no usable numbers. Forward may itself point straight up or down, hence the
    // fixed direction as a last resort.
    if (glm::dot(away, away) < 1e-6f) away = -transform().forward();
    away.y = 0.0f;
    if (glm::dot(away, away) < 1e-6f) away = Vec3(0, 0, -1);
    // Turning by a positive angle about this level axis tips the top towards `away`: for away =
    // (0, 0, 1) the axis is (1, 0, 0), which carries up over to +z.
    fallAxis_ = glm::normalize(glm::cross(Vec3(0, 1, 0), glm::normalize(away)));
}

void EnemyAgent::TickFall() {
    if (!falling_) return;
    GameObject* b = body ? body.get() : gameObject();
    if (!b) {
        falling_ = false;
        return;
    }
    fallElapsed_ += Time::deltaTime();
    // A duration of zero or less ends the fall in one step and avoids the division.
    float t = fallSeconds > 0.0f ? fallElapsed_ / fallSeconds : 1.0f;
    float angle = glm::radians(kFallDegrees) * Easing::EaseIn(t);
    b->transform.SetRotation(glm::angleAxis(angle, fallAxis_) * fallStart_);
    if (t >= 1.0f) falling_ = false;
}

// ---------------------------------------------------------------- thinking

void EnemyAgent::Update() {
    if (isDead) {
        TickFall();
        return;
    }
    // Counts down first: 1 thinks on this update, 2 on the next one.
    if (--thinkIn_ > 0) return;
    Think();
}

void EnemyAgent::Think() {
    if (!director_) director_ = EnemyAIDirector::Of(*gameObject()->world());
    EnemyAIDirector* director = director_;
    EnemyDetection* d = detection();
    GameObject* ref = d ? d->currentTarget() : nullptr;
    if (!ref) ref = director->focus();
    // Measured to the held target, else to the focus. With neither, the distance is infinite and
    // the agent gets the far spacing.
    float distance = ref ? glm::distance(ref->transform.position(), transform().position())
                         : std::numeric_limits<float>::infinity();
    thinkIn_ = director->ThinkFrames(distance);

    const double now = Time::time();
    // Covers all frames since the last think, so turning keeps its speed at any spacing: two
    // frames of 1/60 s give about 0.033 s.
    float dt = lastThink_ < 0.0 ? Time::deltaTime() : static_cast<float>(now - lastThink_);
    lastThink_ = now;

    if (d && d->isActiveAndEnabled()) d->Think();
    if (isDead || !alive()) return;
    // Runs after detection so that it acts on the target settled in this same think.
    if (EnemyBehaviours* b = behaviours(); b && b->isActiveAndEnabled()) b->Think(*this, dt);
}

REFLECT(EnemyAgent) {
    r.Field("health", &EnemyAgent::health);
    r.Field("startingHealth", &EnemyAgent::startingHealth);
    r.Field("isDead", &EnemyAgent::isDead);
    r.Field("fallOverOnDeath", &EnemyAgent::fallOverOnDeath);
    r.Field("disableCollidersOnDeath", &EnemyAgent::disableCollidersOnDeath);
    r.Getter<bool>("isOnNavMesh", [](EnemyAgent& a) { return a.isOnNavMesh(); });
    // Damage is overloaded, so the cast is needed to pick the one-argument form.
    r.Op("Damage", static_cast<void (EnemyAgent::*)(int)>(&EnemyAgent::Damage));
}

}  // namespace engine
