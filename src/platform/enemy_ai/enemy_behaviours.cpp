/*
 * Turns the current target into movement and blows. Each think leaves the agent idle without a
 * target, has it stand and turn within attackDistance, or else sends it over the navigation mesh.
 * StartAttack remembers the target and starts the cooldown, while the blow lands in AttackHit, at
 * once or later from the attack clip, so the target is checked again there. chasing_ records that
 * a path was asked for here, and the path is reset only when it is set.
 */
#include "platform/enemy_ai/enemy_behaviours.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/core/time.h"
#include "platform/enemy_ai/enemy_agent.h"
#include "platform/enemy_ai/enemy_detection.h"
#include "platform/nav/nav_mesh_agent.h"

namespace engine {
namespace {

constexpr float kTwoPi = 6.28318530717958647692f;
constexpr float kMovingSpeed = 0.1f;  // m/s; slower than this counts as standing

float Flat(const Vec3& a, const Vec3& b) {
    float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

}  // namespace

// With the default attackDistance of 1.8 this gives 1.35 m. A stopping distance already above zero
// is kept.
void EnemyBehaviours::Start() {
    // Stop short enough of the target to be in reach of it.
    if (auto* nav = GetComponent<NavMeshAgent>(); nav && nav->stoppingDistance <= 0.0f)
        nav->stoppingDistance = std::max(0.0f, attackDistance * 0.75f);
}

void EnemyBehaviours::Stop() {
    if (auto* nav = GetComponent<NavMeshAgent>(); nav && chasing_) nav->ResetPath();
    chasing_ = false;
    attacking_ = false;
    attackTarget_.reset();
    if (auto* agent = GetComponent<EnemyAgent>()) SetMoving(*agent, false);
}

void EnemyBehaviours::Retarget() {
    auto* agent = GetComponent<EnemyAgent>();
    // Death has cleared the target, and a dead agent must not pick a new one.
    if (agent && agent->isDead) return;
    EnemyDetection* d = agent ? agent->detection() : GetComponent<EnemyDetection>();
    attacking_ = false;
    attackTarget_.reset();
    if (!d) return;
    d->SearchNow();
    // If a new target was found the old path stays for now; the next Think aims it afresh.
    if (!d->currentTarget() && chasing_) {
        if (auto* nav = GetComponent<NavMeshAgent>()) nav->ResetPath();
        chasing_ = false;
    }
}

void EnemyBehaviours::SetMoving(EnemyAgent& agent, bool moving) {
    // The animator is told only of changes, so moving_ has to match what it was last told.
    if (moving == moving_) return;
    moving_ = moving;
    if (Animator* a = agent.animator(); a && !movingBool.empty()) a->SetBool(movingBool, moving);
}

void EnemyBehaviours::Face(const Vec3& point, float dt) {
    Vec3 to = point - transform().position();
    to.y = 0.0f;
    if (glm::dot(to, to) < 1e-6f) return;
    Vec3 fwd = transform().forward();
    float current = std::atan2(fwd.x, fwd.z);
    // Brings the difference into half a turn either way, so the agent takes the short way round:
    // from 170 to -170 degrees the raw -340 becomes +20.
    float delta = std::remainder(std::atan2(to.x, to.z) - current, kTwoPi);
    // The most it may turn in this think: 360 degrees per second over 0.05 s is 18 degrees.
    // Neither factor may be negative, or the clamp below would get its bounds the wrong way round.
    float step = glm::radians(std::max(turnSpeed, 0.0f)) * std::max(dt, 0.0f);
    delta = std::clamp(delta, -step, step);
    transform().SetRotation(glm::angleAxis(current + delta, Vec3(0, 1, 0)));
}

void EnemyBehaviours::Think(EnemyAgent& agent, float dt) {
    NavMeshAgent* nav = agent.navAgent();
    // A disabled navigation agent counts as none: the monster can still turn and attack, but not
    // chase.
    if (nav && !nav->isActiveAndEnabled()) nav = nullptr;
    EnemyDetection* d = agent.detection();
    GameObject* target = d && d->isActiveAndEnabled() ? d->currentTarget() : nullptr;
    if (!target) {
        if (chasing_ && nav) nav->ResetPath();
        chasing_ = false;
        attacking_ = false;
        SetMoving(agent, false);
        return;
    }
    const Vec3 goal = target->transform.position();
    const float distance = Flat(goal, transform().position());
    if (distance <= attackDistance) {
        // Halted without resetting the path: chasing_ stays set, and the flag is lifted below once
        // the target is out of range again.
        if (nav) nav->isStopped = true;
        Face(goal, dt);
        SetMoving(agent, false);
        if (Time::time() >= nextAttack_) StartAttack(agent, target);
        return;
    }
    if (!nav) {
        SetMoving(agent, false);
        return;
    }
    nav->isStopped = false;
    // A chased target moves all the time: ask for a new path only once it has moved far
    // enough, relative to how far away it is, to matter.
    float slack = std::max(repathDistance, 0.1f * distance);
    // At 20 m the slack is 2 m; at 3 m a tenth would be 0.3, so the default repathDistance of 0.5
    // counts. A first chase, or a path lost with none pending, asks regardless of the slack.
    if (!chasing_ || Flat(goal, requested_) > slack || (!nav->hasPath() && !nav->pathPending())) {
        // A refused request leaves requested_ and chasing_ as they were, so a later think asks
        // again.
        if (nav->SetDestination(goal)) {
            requested_ = goal;
            chasing_ = true;
        }
    }
    // Uses the real speed and not the wish to move, so an agent that is held up shows as standing.
    Vec3 v = nav->velocity();
    SetMoving(agent, v.x * v.x + v.z * v.z > kMovingSpeed * kMovingSpeed);
}

void EnemyBehaviours::StartAttack(EnemyAgent& agent, GameObject* target) {
    // The cooldown counts from the start of the swing, not from the hit.
    nextAttack_ = Time::time() + std::max(attackCooldown, 0.0f);
    attackTarget_ = Handle<GameObject>(target);
    attacking_ = true;
    Animator* a = agent.animator();
    if (a && a->isActiveAndEnabled() && !attackTrigger.empty() && a->HasParameter(attackTrigger)) {
        a->SetTrigger(attackTrigger);  // the clip's event lands the hit
        return;
    }
    AttackHit();
}

void EnemyBehaviours::AttackHit() {
    auto* agent = GetComponent<EnemyAgent>();
    if (!agent || agent->isDead) return;
    attacking_ = false;
    GameObject* target = attackTarget_.get();
    // The remembered target is gone or was never set, so the hit goes to whatever detection holds
    // now.
    if (!target) {
        EnemyDetection* d = agent->detection();
        target = d ? d->currentTarget() : nullptr;
    }
    if (!target || !target->activeInHierarchy()) return;
    DamageReceiver* r = EnemyDetection::ReceiverOf(target);
    if (!r || r->IsDead()) return;
    // With the defaults a swing begins within 1.8 m and still lands up to 2.4 m.
    if (Flat(target->transform.position(), transform().position()) > attackDistance + std::max(hitReach, 0.0f))
        return;  // stepped out of reach during the swing
    DamageInfo hit;
    hit.amount = damagePerHit;
    hit.attacker = gameObject();
    hit.attackerKind = agent->kind;
    hit.ragdollForce = hitForce;
    // Counted before the damage is dealt, because ReceiveDamage may run the target's death code;
    // nothing here is used after that call.
    ++hitsLanded_;
    r->ReceiveDamage(hit);
}

REFLECT(EnemyBehaviours) {
    r.Field("attackDistance", &EnemyBehaviours::attackDistance);
    r.Field("hitReach", &EnemyBehaviours::hitReach);
    r.Field("damagePerHit", &EnemyBehaviours::damagePerHit);
    r.Field("attackCooldown", &EnemyBehaviours::attackCooldown);
    r.Field("attackTrigger", &EnemyBehaviours::attackTrigger);
    r.Field("movingBool", &EnemyBehaviours::movingBool);
    r.Getter<bool>("attacking", [](EnemyBehaviours& b) { return b.attacking(); });
    r.Getter<bool>("chasing", [](EnemyBehaviours& b) { return b.chasing(); });
    r.Getter<int>("hitsLanded", [](EnemyBehaviours& b) { return b.hitsLanded(); });
    r.Op("Retarget", &EnemyBehaviours::Retarget);
    r.Op("AttackHit", &EnemyBehaviours::AttackHit);
}

}  // namespace engine
