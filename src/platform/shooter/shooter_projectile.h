// One bullet or rocket. A projectile with no speed hits at once along its ray (the weapon's
// aim ray from the camera) and leaves a short trace from the muzzle; one with a speed flies
// along its forward, checking the way ahead each frame, until it hits or passes its range.
// Whatever it hits is hurt through the DamageReceiver on the hit object or its parents;
// with an explosion radius, every receiver within it is hurt once.
//
// ShooterHooks::projectileCreated sees every projectile before it is launched.
#pragma once

#include <cstdint>

#include "platform/core/camera.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/physics/physics.h"

namespace engine {

class ShooterWeapon;

class ShooterProjectile : public Component {
    COMPONENT(ShooterProjectile)
public:
    int32_t damage = 10;
    float speed = 0.0f;  // m/s; 0 hits at once
    float range = 100.0f;
    float explosionRadius = 0.0f;  // 0 hurts only what it hits
    float ragdollForce = 50.0f;
    int32_t hitMask = Physics::kDefaultRaycastLayers;
    bool hitTriggers = false;
    float tracerSeconds = 0.05f;
    float lifeSeconds = 10.0f;  // a flying projectile is removed after this long

    Handle<GameObject> shooter;    // never hit by its own projectile
    Handle<ShooterWeapon> weapon;  // plays the impact sound

    // Where it ended: whether it hit, what and where.
    bool hit = false;
    Handle<GameObject> hitObject;
    Vec3 hitPoint{0.0f};
    bool finished = false;

    // Sets it going along `ray` (a hitscan one resolves now). A projectile is launched once.
    void Launch(const Ray& ray);

    void Update() override;

private:
    bool Cast(const Vec3& origin, const Vec3& dir, float maxDistance, float minDistance, RaycastHit& out) const;
    void Impact(const RaycastHit* what, const Vec3& point);
    void Finish();

    bool launched_ = false;
    Vec3 direction_{0, 0, 1};
    float travelled_ = 0.0f;
    float age_ = 0.0f;
};

}  // namespace engine
