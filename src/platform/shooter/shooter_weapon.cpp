/*
 * Decides when a gun may shoot and turns each shot into sound, flash and projectiles. TryFire
 * checks the timers and the loaded rounds, books the next shot time, uses up a round and calls
 * Fire, which calls Launch once per pellet. Launch creates the projectile, fills it in, shows it
 * to the game's hook and sends it off. Projectiles call back into PlayEffect for their impact
 * sound.
 */
#include "platform/shooter/shooter_weapon.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/audio/clip_synth.h"
#include "platform/core/random.h"
#include "platform/core/reflection.h"
#include "platform/core/renderers.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/shooter/damage_lookup.h"
#include "platform/shooter/shooter_hooks.h"
#include "platform/shooter/shooter_projectile.h"

namespace engine {
namespace {

// A hair of slack so that a shot due on a frame boundary is not put off by rounding.
constexpr double kTimeSlack = 1e-4;

// Picks a point in a disc one unit ahead, of radius tan(half angle), and aims through it. At 45
// degrees the radius is 1, so a point on the rim bends the shot by exactly 45 degrees. `dir` must
// have unit length for this to hold.
Vec3 Scatter(const Vec3& dir, float halfAngleDegrees) {
    if (!(halfAngleDegrees > 0.0f)) return dir;
    // Close to vertical, the cross product with the up axis shrinks towards zero and cannot be
    // normalised reliably, so the X axis stands in.
    Vec3 side = std::abs(dir.y) < 0.99f ? glm::normalize(glm::cross(Vec3(0, 1, 0), dir)) : Vec3(1, 0, 0);
    Vec3 up = glm::cross(dir, side);
    // Capped at 89 because the tangent grows without bound towards 90.
    Vec2 d = Random::insideUnitCircle() * std::tan(glm::radians(std::min(halfAngleDegrees, 89.0f)));
    return glm::normalize(dir + side * d.x + up * d.y);
}

}  // namespace

void ShooterWeapon::Awake() {
    if (!GetComponent<AudioSource>()) {
        auto* s = gameObject()->AddComponent<AudioSource>();
        s->playOnAwake = false;
    }
}

AudioSource* ShooterWeapon::Source() { return GetComponent<AudioSource>(); }

int32_t ShooterWeapon::LoadedRounds() {
    // Infinite ammunition reports a full clip and never reaches the hook.
    if (infiniteAmmo) return clipSize;
    if (ShooterHooks::loadedRoundsRead) return ShooterHooks::loadedRoundsRead(*this);
    return roundsInClip;
}

bool ShooterWeapon::Ready() const {
    const double now = Time::time();
    // The equip delay and the fire rate are separate timers and both must have passed, so drawing
    // a gun again cannot shorten the wait after its last shot.
    return now + kTimeSlack >= nextShotTime_ && now + kTimeSlack >= readyAt_;
}

void ShooterWeapon::BeginEquip(float seconds) { readyAt_ = Time::time() + std::max(0.0f, seconds); }

bool ShooterWeapon::TryFire(const Ray& aim, GameObject* shooter) {
    if (!isActiveAndEnabled() || !Ready() || !(fireRate > 0.0f)) return false;
    // Read before the clip is reduced, since the hook behind it may refill the clip or change its
    // size.
    if (LoadedRounds() <= 0) return false;
    const double now = Time::time();
    // At fireRate 10 the interval is 0.1 s. A shot due at 2.00 but fired at 2.03 books the next
    // for 2.10, not 2.13; a shot fired at 5.00 after a pause books 5.10.
    const double interval = 1.0 / fireRate;
    // Held fire keeps its exact rate across frames; after a pause the wait starts afresh.
    nextShotTime_ = (now - nextShotTime_ > interval) ? now + interval : nextShotTime_ + interval;
    // Held at zero because a hook can report rounds while roundsInClip is already 0.
    if (!infiniteAmmo) roundsInClip = std::max(0, roundsInClip - 1);
    Fire(aim, shooter);
    return true;
}

void ShooterWeapon::Fire(const Ray& aim, GameObject* shooter) {
    ++shotsFired;
    if (ShooterHooks::MayPlay(ShooterSound::Shot)) {
        AudioClipPtr clip = shotClip ? shotClip : ClipSynth::Gunshot(shotSound);
        if (AudioSource* s = Source(); s && clip) s->PlayOneShot(clip, volume);
    }
    MuzzleFlash();
    // Each pellet is a projectile of its own with the full damage: 8 pellets at damage 10 can deal
    // 80, yet the shot costs one round.
    const int count = std::max(1, pellets);
    for (int i = 0; i < count; ++i) {
        Ray r = aim;
        r.direction = Scatter(glm::normalize(aim.direction), spreadDegrees);
        Launch(r, shooter);
    }
}

// One flash per shot, however many pellets leave; it lives a few frames and goes.
void ShooterWeapon::MuzzleFlash() {
    if (flashSeconds <= 0.0f) return;
    World& world = World::Current();
    GameObject* o = world.CreateObject("MuzzleFlash");
    // The flash is not attached to the gun, so it stays where the shot was fired.
    o->transform.SetPosition(muzzlePosition());
    auto* sprite = o->AddComponent<SpriteRenderer>();
    sprite->sprite = "muzzle_flash";
    sprite->size = Vec2(flashSize);
    world.Destroy(o, flashSeconds);
}

Vec3 ShooterWeapon::muzzlePosition() const { return muzzle ? muzzle->transform.position() : transform().position(); }

void ShooterWeapon::Launch(const Ray& ray, GameObject* shooter) {
    World& world = World::Current();
    const Vec3 from = muzzlePosition();
    GameObject* o = nullptr;
    ShooterProjectile* p = nullptr;
    Ray path = ray;
    if (projectileTemplate) {
        // A flying projectile leaves the muzzle towards what the aim ray points at.
        Vec3 aimPoint = ray.GetPoint(range);
        for (const RaycastHit& h : Physics::RaycastAll(ray, range, hitMask, QueryTriggerInteraction::Ignore)) {
            if (shooter && h.gameObject && IsInHierarchy(h.gameObject, shooter)) continue;
            aimPoint = h.point;
            break;
        }
        Vec3 dir = aimPoint - from;
        // An aim point right on the muzzle gives no usable direction, so the aim ray's own is
        // kept.
        dir = glm::dot(dir, dir) > 1e-8f ? glm::normalize(dir) : ray.direction;
        o = world.Instantiate(projectileTemplate, from, LookRotation(dir));
        if (!o) return;
        p = o->GetComponentInChildren<ShooterProjectile>(true);
        // A projectile added here has the default speed of 0, so it hits at once along the path
        // from the muzzle.
        if (!p) p = o->AddComponent<ShooterProjectile>();
        path = Ray{from, dir};
    } else {
        o = world.CreateObject("Bullet");
        // Only the trace starts here; `path` is still the aim ray, and the hit is searched along
        // that.
        o->transform.SetPosition(from);
        p = o->AddComponent<ShooterProjectile>();
        p->speed = 0.0f;
        p->tracerSeconds = tracerSeconds;
    }
    // These replace whatever the template was set up with, while its speed and explosion radius
    // stay its own.
    p->damage = damage;
    p->range = range;
    p->hitMask = hitMask;
    p->shooter = shooter;
    p->weapon = this;
    // Must come before Launch, where a hitscan projectile already deals its damage.
    if (ShooterHooks::projectileCreated) ShooterHooks::projectileCreated(*p);
    p->Launch(path);
}

void ShooterWeapon::PlayEffect(const AudioClipPtr& clip) {
    if (!clip || !ShooterHooks::MayPlay(ShooterSound::ShotEffect)) return;
    if (AudioSource* s = Source()) s->PlayOneShot(clip, volume);
}

REFLECT(ShooterWeapon) {
    r.Field("ammoName", &ShooterWeapon::ammoName);
    r.Field("ammoId", &ShooterWeapon::ammoId);
    r.Field("roundsInClip", &ShooterWeapon::roundsInClip);
    r.Field("clipSize", &ShooterWeapon::clipSize);
    r.Field("infiniteAmmo", &ShooterWeapon::infiniteAmmo);
    r.Field("fireRate", &ShooterWeapon::fireRate);
    r.Field("damage", &ShooterWeapon::damage);
    r.Field("range", &ShooterWeapon::range);
    r.Field("pellets", &ShooterWeapon::pellets);
    r.Field("spreadDegrees", &ShooterWeapon::spreadDegrees);
    r.Field("reloadTime", &ShooterWeapon::reloadTime);
    r.Field("shotsFired", &ShooterWeapon::shotsFired);
    // Reading this value can run the loadedRoundsRead hook, and so may change the weapon.
    r.Getter<int32_t>("loadedRounds", [](ShooterWeapon& w) { return w.LoadedRounds(); });
}

}  // namespace engine
