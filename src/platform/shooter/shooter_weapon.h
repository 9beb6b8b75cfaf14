// A gun: a clip of loaded rounds, a fire rate, and what one shot does. Each shot spends a
// round and sends out one projectile per pellet (a bullet that hits at once along the aim
// ray, or a copy of `projectileTemplate` that flies from the muzzle), and plays the shot.
//
// Every read of the loaded rounds goes through LoadedRounds(): infinite ammunition answers
// it, else the game's hook may (ShooterHooks::loadedRoundsRead), else the clip does.
#pragma once

#include <cstdint>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/core/camera.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/template.h"
#include "platform/physics/physics.h"

namespace engine {

class AudioSource;
class ShooterProjectile;

class ShooterWeapon : public Component {
    COMPONENT(ShooterWeapon)
public:
    std::string ammoName;  // which rounds of the ammunition store it takes
    int32_t ammoId = 0;
    int32_t roundsInClip = 0;  // loaded rounds as stored; read them through LoadedRounds()
    int32_t clipSize = 12;
    bool infiniteAmmo = false;  // never runs dry, never reloads

    float fireRate = 5.0f;  // shots per second while the trigger is held
    int32_t damage = 20;    // per projectile
    float range = 100.0f;
    int32_t pellets = 1;         // projectiles per shot
    float spreadDegrees = 0.0f;  // half-angle of the cone pellets scatter in
    float reloadTime = 1.0f;     // seconds the shooter manager takes to refill an empty clip
    float equipTime = 0.3f;      // seconds before a gun equipped with its animation can fire
    int32_t hitMask = Physics::kDefaultRaycastLayers;

    Template projectileTemplate;  // flying projectiles (rockets); unset: hitscan bullets
    float tracerSeconds = 0.05f;  // how long a hitscan bullet's trace stays drawn
    Handle<GameObject> muzzle;    // where projectiles leave; the weapon's object when unset
    float flashSeconds = 0.05f;   // how long each shot's muzzle flash shows; 0 for none
    float flashSize = 0.5f;       // metres across

    int32_t shotSound = 0;  // ClipSynth gun type when `shotClip` is unset
    AudioClipPtr shotClip;
    AudioClipPtr impactClip;  // the shot's effect where it lands (none when unset)
    float volume = 1.0f;

    int32_t shotsFired = 0;  // since created

    // The loaded-round count as the game sees it (see the file comment).
    int32_t LoadedRounds();
    // Past the fire-rate wait and any equip animation.
    bool Ready() const;
    // Fires one shot along `aim` if the weapon is ready and loaded; true when it fired.
    // `shooter` is never hit by its own shots.
    bool TryFire(const Ray& aim, GameObject* shooter);
    // Holds fire for `seconds` (the equip animation).
    void BeginEquip(float seconds);

    Vec3 muzzlePosition() const;
    // Plays a shot-effect sound on the weapon, if sounds are allowed.
    void PlayEffect(const AudioClipPtr& clip);

    void Awake() override;

private:
    void Fire(const Ray& aim, GameObject* shooter);
    void Launch(const Ray& ray, GameObject* shooter);
    void MuzzleFlash();
    AudioSource* Source();

    double nextShotTime_ = -1.0e9;
    double readyAt_ = -1.0e9;
};

}  // namespace engine
