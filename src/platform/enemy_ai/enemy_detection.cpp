/*
 * Picks one live target by tag and holds it until it dies, gets too far away or stays unseen too
 * long. Think either searches, at intervals, for the nearest candidate in view or follows the held
 * one. SetTarget fills target_, receiverOwner_ and receiver_ together and ClearTarget empties them
 * together. receiver_ is a plain pointer, good only while its owner lives, so TargetAlive has to
 * be asked before it is used. Regular looks draw their rays from the director's shared budget;
 * SearchNow does not.
 */
#include "platform/enemy_ai/enemy_detection.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/enemy_ai/enemy_agent.h"
#include "platform/enemy_ai/enemy_ai_director.h"
#include "platform/physics/physics.h"

namespace engine {
namespace {

// Rays start this far out from the agent's eye, past its own body and head.
constexpr float kEyeClearance = 0.6f;
// Candidates a retarget tries, nearest first, before it gives up.
constexpr int kSearchNowCandidates = 4;

// Climbs the parents, so a hit on a child's collider counts as a hit on the root.
bool IsPartOf(const GameObject* hit, const GameObject* root) {
    for (const GameObject* o = hit; o; o = o->parent())
        if (o == root) return true;
    return false;
}

// The first live component that can be hurt, on `object` or an object above it.
Component* ReceiverComponent(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        for (const auto& c : o->components())
            if (IsA<DamageReceiver>(c.get()) && c->alive()) return c.get();
    return nullptr;
}

float Flat(const Vec3& a, const Vec3& b) {
    float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

}  // namespace

// `owner` is written only on success. Callers that keep the receiver need it, since a handle to
// that component tells whether the receiver still exists.
DamageReceiver* EnemyDetection::ReceiverOf(GameObject* object, Component** owner) {
    Component* c = object ? ReceiverComponent(*object) : nullptr;
    if (!c) return nullptr;
    if (owner) *owner = c;
    return ComponentCast<DamageReceiver>(c);
}

EnemyAgent* EnemyDetection::agent() const {
    // The flag also remembers that there is no agent, which an empty handle alone could not.
    if (!agentLooked_) {
        agent_ = Handle<EnemyAgent>(GetComponent<EnemyAgent>());
        agentLooked_ = true;
    }
    return agent_.get();
}

EnemyAIDirector* EnemyDetection::director() const {
    if (!director_) director_ = EnemyAIDirector::Of(*gameObject()->world());
    return director_;
}

// The id's remainder by 8 picks one of eight even steps within an interval: a remainder of 2 waits
// a quarter of lookInterval.
void EnemyDetection::Start() {
    // Agents made together do not all look on the same frame.
    nextLook_ = Time::time() + lookInterval * static_cast<double>(instanceId() % 8) / 8.0;
}

bool EnemyDetection::searching() const {
    if (!isActiveAndEnabled()) return false;
    if (EnemyAgent* a = agent(); a && a->isDead) return false;
    return !TargetAlive();
}

GameObject* EnemyDetection::currentTarget() const { return TargetAlive() ? target_.get() : nullptr; }

DamageReceiver* EnemyDetection::targetReceiver() const { return TargetAlive() ? receiver_ : nullptr; }

bool EnemyDetection::TargetAlive() const {
    GameObject* t = target_.get();
    // The order matters: receiver_ is followed last, once its owner is known to exist.
    return t && t->activeInHierarchy() && receiverOwner_ && receiver_ && !receiver_->IsDead();
}

bool EnemyDetection::SetTarget(GameObject* target) {
    if (!target || target == gameObject()) return false;
    Component* owner = nullptr;
    DamageReceiver* r = ReceiverOf(target, &owner);
    // All checks come before the first write, so a refused target leaves the old one in place.
    if (!r || r->IsDead() || !target->activeInHierarchy()) return false;
    target_ = Handle<GameObject>(target);
    receiverOwner_ = Handle<Component>(owner);
    receiver_ = r;
    // Starts the memory afresh without a ray. An attacker noticed from behind a wall is therefore
    // followed for up to memorySeconds even if no look ever reaches it.
    lastSeen_ = Time::time();
    inSight_ = true;
    return true;
}

void EnemyDetection::ClearTarget() {
    target_.reset();
    receiverOwner_.reset();
    receiver_ = nullptr;
    inSight_ = false;
}

void EnemyDetection::NoticeAttacker(GameObject* attacker) {
    if (!attacker || TargetAlive()) return;
    // The attacker may be a child of the tagged object, so the nearest one upwards that carries
    // the tag becomes the target.
    for (GameObject* o = attacker; o; o = o->parent())
        if (o->CompareTag(targetTag)) {
            SetTarget(o);
            return;
        }
}

bool EnemyDetection::CanSee(GameObject* target) const {
    if (!requireLineOfSight) return true;
    const Vec3 eye = transform().position() + Vec3(0, eyeHeight, 0);
    const Vec3 aim = target->transform.position() + Vec3(0, targetHeight, 0);
    Vec3 d = aim - eye;
    float length = glm::length(d);
    // Too close to leave room for a ray, so it counts as seen. This also keeps the division below
    // away from zero.
    if (length <= kEyeClearance) return true;
    d /= length;
    const Vec3 from = eye + d * kEyeClearance;
    // The ray still ends at the aim point: over 10 m it starts 0.6 m out and runs 9.4 m.
    const float reach = length - kEyeClearance;
    // Creatures (and this monster's own parts) do not hide what stands behind them; scenery
    // does. The ray stops at the target or at the first thing that hides it.
    auto stops = [this, target](const GameObject& o) {
        // The target is tested first: it can be hurt too, and the second test alone would let the
        // ray pass through it.
        return IsPartOf(&o, target) || !(IsPartOf(&o, gameObject()) || ReceiverComponent(o));
    };
    RaycastHit hit;
    if (!Physics::RaycastUntil(from, d, stops, hit, reach, lineOfSightMask, QueryTriggerInteraction::Ignore))
        return true;  // nothing in between (or a target without a collider)
    return IsPartOf(hit.gameObject, target);
}

bool EnemyDetection::InView(const GameObject& candidate) const {
    if (fieldOfView >= 360.0f) return true;
    Vec3 to = candidate.transform.position() - transform().position();
    to.y = 0.0f;
    // A candidate on the same spot has no direction to measure, so it counts as in view.
    if (glm::dot(to, to) < 1e-6f) return true;
    Vec3 fwd = transform().forward();
    fwd.y = 0.0f;
    if (glm::dot(fwd, fwd) < 1e-6f) return true;
    float cosAngle = glm::dot(glm::normalize(to), glm::normalize(fwd));
    // A larger cosine means a smaller angle. A field of 120 degrees allows 60 to each side, so the
    // cosine must be at least 0.5.
    return cosAngle >= std::cos(glm::radians(std::max(fieldOfView, 0.0f) * 0.5f));
}

GameObject* EnemyDetection::Nearest(bool useFieldOfView, const std::vector<GameObject*>& exclude) const {
    const Vec3 here = transform().position();
    GameObject* best = nullptr;
    // Starting at the radius lets one comparison both limit the range and find the nearest; a
    // candidate exactly at the radius still counts.
    float bestDistance = detectionRadius;
    for (const Handle<GameObject>& h : director()->Tagged(targetTag)) {
        GameObject* o = h.get();
        // The list dates from the first call in this frame, so an object may have been destroyed
        // or switched off since.
        if (!o || o == gameObject() || !o->activeInHierarchy()) continue;
        float d = glm::distance(o->transform.position(), here);
        if (d > bestDistance || (best && d == bestDistance)) continue;  // the first of equals wins
        if (useFieldOfView && !InView(*o)) continue;
        if (std::find(exclude.begin(), exclude.end(), o) != exclude.end()) continue;
        DamageReceiver* r = ReceiverOf(o);
        if (!r || r->IsDead()) continue;
        best = o;
        bestDistance = d;
    }
    return best;
}

bool EnemyDetection::SearchNow() {
    // The old target goes first, so a false result means that none is held.
    ClearTarget();
    // Nearest first; one out of sight gives way to the next nearest, a few at most.
    std::vector<GameObject*> outOfSight;
    for (int attempt = 0; attempt < kSearchNowCandidates; ++attempt) {
        // The field of view is ignored, so a target behind the agent can be found. Each one found
        // hidden joins the exclusions, which makes the next call return the next nearest.
        GameObject* c = Nearest(false, outOfSight);
        if (!c) return false;
        if (CanSee(c)) return SetTarget(c);
        outOfSight.push_back(c);
    }
    return false;
}

void EnemyDetection::Think() {
    const double now = Time::time();
    if (target_ && !TargetAlive()) {
        ClearTarget();
        nextLook_ = now;  // look round at once
    }
    if (TargetAlive())
        Follow(now);
    else
        Search(now);
}

void EnemyDetection::Search(double now) {
    if (now < nextLook_) return;
    GameObject* c = Nearest(true, {});
    if (!c) {
        // With nobody in range the agent waits a full interval and spends no ray.
        nextLook_ = now + lookInterval;
        return;
    }
    // Leaves before nextLook_ is moved, so an empty budget does not cost the agent an interval.
    if (requireLineOfSight && !director()->TakeRay()) return;  // next think
    nextLook_ = now + lookInterval;
    if (CanSee(c)) SetTarget(c);
}

void EnemyDetection::Follow(double now) {
    GameObject* t = target_.get();
    // Measured on the ground plane, unlike the detection radius, which counts height as well.
    if (Flat(t->transform.position(), transform().position()) > chaseDistance) {
        ClearTarget();
        // Waits an interval here, whereas a target lost from memory below lets the next think look
        // again at once.
        nextLook_ = now + lookInterval;
        return;
    }
    if (!requireLineOfSight) {
        lastSeen_ = now;
        inSight_ = true;
        return;
    }
    // Without a ray inSight_ keeps its last answer and the look is tried again on the next think.
    if (now >= nextLook_ && director()->TakeRay()) {
        nextLook_ = now + lookInterval;
        inSight_ = CanSee(t);
        if (inSight_) lastSeen_ = now;
    }
    // Counts from the last successful look: with a memory of 3 s, a target last seen at 10 s is
    // dropped once the time passes 13 s.
    if (now - lastSeen_ > memorySeconds) {
        ClearTarget();
        nextLook_ = now;
    }
}

REFLECT(EnemyDetection) {
    r.Field("targetTag", &EnemyDetection::targetTag);
    r.Field("detectionRadius", &EnemyDetection::detectionRadius);
    r.Field("fieldOfView", &EnemyDetection::fieldOfView);
    r.Field("chaseDistance", &EnemyDetection::chaseDistance);
    r.Field("requireLineOfSight", &EnemyDetection::requireLineOfSight);
    r.Field("lookInterval", &EnemyDetection::lookInterval);
    r.Field("memorySeconds", &EnemyDetection::memorySeconds);
    r.Getter<bool>("searching", [](EnemyDetection& d) { return d.searching(); });
    r.Getter<bool>("targetInSight", [](EnemyDetection& d) { return d.targetInSight(); });
    r.Getter<Handle<GameObject>>("currentTarget",
                                 [](EnemyDetection& d) { return Handle<GameObject>(d.currentTarget()); });
    r.Op("SearchNow", &EnemyDetection::SearchNow);
    r.Op("ClearTarget", &EnemyDetection::ClearTarget);
}

}  // namespace engine
