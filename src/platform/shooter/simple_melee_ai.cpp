/*
 * Runs a melee fighter that each frame measures the flat distance to its target, settles from it
 * whether it is provoked, and then either closes in or strikes. Damage only marks the fighter
 * provoked and may name a target; the next Update acts on that. Chase hands the walking to a
 * navigation agent when a usable one exists and otherwise moves the transform itself.
 */
#include "platform/shooter/simple_melee_ai.h"

#include <algorithm>

#include "platform/core/reflection.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/shooter/damage_lookup.h"

namespace engine {

void SimpleMeleeAI::ReceiveDamage(const DamageInfo& info) {
    if (IsDead() || info.amount <= 0) return;
    health -= static_cast<float>(info.amount);
    provoked = true;
    // An attacker becomes the target only when none is held, so later hits from others don't
    // divert it.
    if (info.attacker && !target) target = info.attacker;
    if (IsDead())
        if (auto* agent = GetComponent<NavMeshAgent>()) agent->isStopped = true;
}

void SimpleMeleeAI::Update() {
    if (IsDead()) return;
    if (!target) target = World::Current().FindWithTag("Player");
    GameObject* t = target.get();
    if (!t) return;
    const float dt = Time::deltaTime();
    const double now = Time::time();
    Vec3 me = transform().position(), them = t->transform.position();
    Vec3 flat = them - me;
    flat.y = 0.0f;
    const float dist = glm::length(flat);

    if (!provoked && aggressive && dist <= detectRange) provoked = true;
    // Between the two ranges the state holds: with the defaults, at 15 m a provoked fighter keeps
    // chasing but a calm one stays calm.
    if (provoked && dist > loseRange) provoked = false;
    if (!provoked) return;  // leaves its mover alone: someone else may be walking it

    DamageReceiver* victim = FindDamageReceiver(t);
    if (victim && victim->IsDead()) return;
    if (dist > attackRange) {
        Chase(them, dt);
        return;
    }
    if (auto* agent = GetComponent<NavMeshAgent>(); agent && agent->hasPath()) agent->ResetPath();
    if (dist > 1e-4f) transform().SetRotation(LookRotation(flat));
    // nextAttack_ starts at 0, so the first blow lands on arrival; the tiny tolerance absorbs
    // rounding in the summed times.
    if (victim && now + 1e-6 >= nextAttack_) {
        nextAttack_ = now + attackInterval;
        ++attacks;
        DamageInfo info;
        info.amount = damage;
        info.attacker = gameObject();
        info.attackerKind = TargetKind::AI;
        victim->ReceiveDamage(info);
    }
}

void SimpleMeleeAI::Chase(const Vec3& to, float dt) {
    if (auto* agent = GetComponent<NavMeshAgent>(); agent && agent->isActiveAndEnabled() && agent->isOnNavMesh()) {
        if (Time::time() >= nextRepath_) {
            nextRepath_ = Time::time() + 0.5;
            agent->isStopped = false;
            agent->SetDestination(to);
        }
        return;
    }
    Vec3 d = to - transform().position();
    d.y = 0.0f;
    float len = glm::length(d);
    if (len < 1e-4f) return;
    Vec3 dir = d / len;
    // Stops slightly inside attackRange, at 1.35 m for 1.5, so that rounding can't leave the
    // fighter just out of reach.
    float step = std::min(len - attackRange * 0.9f, moveSpeed * dt);
    if (step > 0.0f) transform().Translate(dir * step);
    transform().SetRotation(LookRotation(dir));
}

REFLECT(SimpleMeleeAI) {
    r.Field("aggressive", &SimpleMeleeAI::aggressive);
    r.Field("detectRange", &SimpleMeleeAI::detectRange);
    r.Field("attackRange", &SimpleMeleeAI::attackRange);
    r.Field("damage", &SimpleMeleeAI::damage);
    r.Field("attackInterval", &SimpleMeleeAI::attackInterval);
    r.Field("health", &SimpleMeleeAI::health);
    r.Field("provoked", &SimpleMeleeAI::provoked);
    r.Field("attacks", &SimpleMeleeAI::attacks);
    r.Getter<bool>("isDead", [](SimpleMeleeAI& a) { return a.IsDead(); });
}

}  // namespace engine
