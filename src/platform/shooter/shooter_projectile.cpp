/*
 * Carries one shot from launch to removal. Launch settles a hitscan shot within the call, while a
 * projectile with speed is moved by Update. Both use Cast to choose what is struck, Impact to
 * record the hit and deal damage, and Finish to remove the object. Fields such as damage, speed
 * and shooter must be set before Launch, since a hitscan shot reads them right there.
 */
#include "platform/shooter/shooter_projectile.h"

#include <algorithm>
#include <vector>

#include "platform/core/reflection.h"
#include "platform/core/renderers.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/shooter/damage_lookup.h"
#include "platform/shooter/hit_marker.h"
#include "platform/shooter/shooter_weapon.h"

namespace engine {

void ShooterProjectile::Launch(const Ray& ray) {
    if (launched_) return;
    launched_ = true;
    // Normalising a zero vector would give NaN, so a ray without direction goes along +Z.
    direction_ = glm::dot(ray.direction, ray.direction) > 1e-12f ? glm::normalize(ray.direction) : Vec3(0, 0, 1);

    if (speed > 0.0f) {
        transform().SetRotation(LookRotation(direction_));
        return;  // flies from where it stands, in Update
    }

    // Hitscan: along the aim ray, but no scenery between the camera and the shooter counts, so
    // a wall behind the character cannot take the shot; a monster there (in melee reach, with
    // the camera pitched down at it) still can be hit.
    float skip = 0.0f;
    // With the camera 4 m behind the shooter along the ray, skip is 4: a wall 2 m out is passed
    // over, a monster 2 m out is not. A shooter behind the ray's origin gives 0, which skips
    // nothing.
    if (GameObject* s = shooter.get())
        skip = std::max(0.0f, glm::dot(s->transform.position() - ray.origin, direction_));
    RaycastHit h;
    const Vec3 start = transform().position();
    // Range counts from the ray's origin, so with the camera 4 m back, a range of 100 reaches 96 m
    // past the shooter.
    Vec3 end = ray.origin + direction_ * range;
    if (Cast(ray.origin, direction_, range, skip, h)) {
        end = h.point;
        Impact(&h, h.point);
    }
    if (tracerSeconds > 0.0f) {
        auto* line = gameObject()->AddComponent<LineRenderer>();
        line->width = 0.03f;
        line->material.name = "material/tracer";
        line->material.color = Color{1.0f, 0.9f, 0.5f, 0.8f};
        line->material.unlit = true;
        // The trace is drawn from the muzzle, though the hit was found along the aim ray.
        line->SetPositions({start, end});
    }
    Finish();
}

void ShooterProjectile::Update() {
    if (!launched_ || finished || speed <= 0.0f) return;
    const float dt = Time::deltaTime();
    if (dt <= 0.0f) return;
    age_ += dt;
    // At 40 m/s and a 0.05 s frame the step is 2 m, but with 99 of 100 m travelled it is cut to 1
    // m.
    float step = std::min(speed * dt, range - travelled_);
    RaycastHit h;
    const Vec3 from = transform().position();
    // The whole step is tested before moving, so a fast projectile cannot jump over a thin wall
    // between frames.
    if (step > 0.0f && Cast(from, direction_, step, 0.0f, h)) {
        transform().SetPosition(h.point);
        Impact(&h, h.point);
        Finish();
        return;
    }
    transform().SetPosition(from + direction_ * step);
    travelled_ += step;
    // The slack absorbs rounding in the summed steps. Running out of range or time ends the flight
    // without Impact, so nothing explodes.
    if (travelled_ >= range - 1e-4f || age_ >= lifeSeconds) Finish();
}

// Something on the object or above it can be hurt.
static bool HasReceiver(GameObject* o) {
    for (; o; o = o->parent())
        if (o->GetComponent<DamageReceiver>()) return true;
    return false;
}

bool ShooterProjectile::Cast(const Vec3& origin, const Vec3& dir, float maxDistance, float minDistance,
                             RaycastHit& out) const {
    const auto triggers = hitTriggers ? QueryTriggerInteraction::Collide : QueryTriggerInteraction::Ignore;
    const GameObject* own = shooter.get();
    // Takes the first hit that passes the filters, which relies on RaycastAll listing the nearest
    // first.
    for (const RaycastHit& h : Physics::RaycastAll(origin, dir, maxDistance, hitMask, triggers)) {
        if (h.distance < minDistance && !HasReceiver(h.gameObject)) continue;
        if (own && h.gameObject && IsInHierarchy(h.gameObject, own)) continue;
        // A projectile with colliders of its own would otherwise strike itself as it sets off.
        if (h.gameObject && IsInHierarchy(h.gameObject, gameObject())) continue;
        out = h;
        return true;
    }
    return false;
}

void ShooterProjectile::Impact(const RaycastHit* what, const Vec3& point) {
    hit = true;
    hitPoint = point;
    hitObject = what ? what->gameObject : nullptr;
    DamageInfo info;
    info.amount = damage;
    info.attacker = shooter.get();
    info.attackerKind = TargetKind::Player;
    info.ragdollForce = ragdollForce;

    if (explosionRadius > 0.0f) {
        // Each receiver once, however many of its colliders the blast touches.
        std::vector<DamageReceiver*> hurt;
        // Receivers are gathered first and hurt afterwards. Each takes the full damage, whatever
        // its distance from the centre.
        for (Collider* c : Physics::OverlapSphere(point, explosionRadius, hitMask, QueryTriggerInteraction::Ignore)) {
            GameObject* o = c->gameObject();
            // The shooter is spared by its own blast, just as Cast spares it from a direct hit.
            if (shooter && IsInHierarchy(o, shooter.get())) continue;
            DamageReceiver* r = FindDamageReceiver(o);
            if (!r || std::find(hurt.begin(), hurt.end(), r) != hurt.end()) continue;
            hurt.push_back(r);
        }
        bool landed = false;
        for (DamageReceiver* r : hurt) {
            // Read before the damage is dealt: a killing blow still flashes the marker, while
            // hitting something already dead does not.
            landed = landed || !r->IsDead();
            r->ReceiveDamage(info);
        }
        if (landed) HitMarker::Flash(false);
    } else if (what && what->gameObject) {
        if (DamageReceiver* r = FindDamageReceiver(what->gameObject)) {
            const bool landed = !r->IsDead();
            r->ReceiveDamage(info);
            if (landed) HitMarker::Flash(false);
        }
    }
    if (ShooterWeapon* w = weapon.get()) w->PlayEffect(w->impactClip);
}

void ShooterProjectile::Finish() {
    if (finished) return;
    finished = true;
    // A hitscan object stays for tracerSeconds so that its trace can be seen; a flying one goes
    // without delay.
    World::Current().Destroy(gameObject(), speed > 0.0f ? 0.0f : tracerSeconds);
}

REFLECT(ShooterProjectile) {
    r.Field("damage", &ShooterProjectile::damage);
    r.Field("speed", &ShooterProjectile::speed);
    r.Field("range", &ShooterProjectile::range);
    r.Field("explosionRadius", &ShooterProjectile::explosionRadius);
    r.Field("hit", &ShooterProjectile::hit);
    r.Field("hitObject", &ShooterProjectile::hitObject);
    r.Field("finished", &ShooterProjectile::finished);
}

}  // namespace engine
