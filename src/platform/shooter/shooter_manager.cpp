/*
 * Links input, aim, weapon and ammunition store into firing and reloading. Each Update first
 * settles a running reload, then handles the trigger, then decides whether to start a new reload.
 * That order lets a finished reload fire in the same frame, and lets the shot that empties the
 * clip start the next reload at once. The weapon itself enforces its fire rate.
 */
#include "platform/shooter/shooter_manager.h"

#include <algorithm>
#include <cmath>

#include "platform/core/reflection.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/shooter/ammo_manager.h"
#include "platform/shooter/shooter_input.h"
#include "platform/shooter/shooter_inventory.h"
#include "platform/shooter/shooter_weapon.h"
#include "platform/shooter/third_person_camera.h"
#include "platform/shooter/third_person_controller.h"

namespace engine {
namespace {

template <class T>
void FindInto(Handle<T>& h, const Component& self) {
    // A handle that is already set is kept, so explicit wiring wins over the search.
    if (h) return;
    T* t = self.GetComponent<T>();
    if (!t) t = World::Current().FindObjectOfType<T>();
    h = t;
}

}  // namespace

void ShooterManager::Start() { Resolve(); }

void ShooterManager::Resolve() {
    FindInto(inventory, *this);
    FindInto(ammo, *this);
    FindInto(input, *this);
    FindInto(controller, *this);
    if (!aimCamera) aimCamera = World::Current().FindObjectOfType<ThirdPersonCamera>();
}

ShooterWeapon* ShooterManager::CurrentWeapon() const {
    ShooterWeapon* w = nullptr;
    // With an inventory its answer is final: an empty hand means no weapon, with no search of the
    // children.
    if (inventory)
        w = inventory->EquippedWeapon();
    else
        w = gameObject()->GetComponentInChildren<ShooterWeapon>();
    return w && w->isActiveAndEnabled() ? w : nullptr;
}

int32_t ShooterManager::ReloadWeapon() {
    Resolve();
    // Cleared before the early return, so a manual call also ends a timed reload that is under
    // way.
    reloading_ = false;
    ShooterWeapon* w = CurrentWeapon();
    if (!w || !ammo || w->infiniteAmmo) return 0;
    // With clipSize 12 and 5 rounds loaded the room is 7; if the store gives 4, the clip ends at
    // 9. An overfull clip asks for 0, and a negative count is treated as empty.
    const int32_t room = std::max(0, w->clipSize - std::max(0, w->roundsInClip));
    const int32_t moved = ammo->Take(w->ammoName, w->ammoId, room);
    w->roundsInClip = std::max(0, w->roundsInClip) + moved;
    return moved;
}

Ray ShooterManager::AimRay() const {
    if (aimCamera) return aimCamera->CenterRay();
    if (Camera* cam = Camera::main())
        return cam->ScreenPointToRay(Vec2(std::floor(cam->pixelWidth() * 0.5f), std::floor(cam->pixelHeight() * 0.5f)));
    Ray r;
    if (ShooterWeapon* w = CurrentWeapon()) {
        r.origin = w->muzzlePosition();
        r.direction = glm::normalize(w->transform().forward());
    } else {
        r.origin = transform().position();
        r.direction = glm::normalize(transform().forward());
    }
    return r;
}

void ShooterManager::Update() {
    ShooterWeapon* w = CurrentWeapon();
    const double now = Time::time();

    if (reloading_) {
        // A reload belongs to the gun it began with; switching guns drops it, and no rounds move.
        if (!w || reloadingWeapon_.get() != w) {
            reloading_ = false;  // the gun was put away
        } else if (now + 1e-6 >= reloadDoneAt_) {
            ReloadWeapon();
        }
    }

    const bool alive = !(controller && controller->IsDead());
    // True for as long as the trigger is held, even during a reload or between shots, so it does
    // not mean a shot left.
    firingNow_ = w && alive && input && input->WantsToFire();
    if (firingNow_) {
        // Done outside the reload check, so the character keeps facing the aim while reloading.
        if (controller && aimCamera) controller->FaceYaw(aimCamera->yaw);
        if (!reloading_) w->TryFire(AimRay(), gameObject());
    }

    // The store must hold rounds, or an empty gun would start pointless reloads over and over.
    // LoadedRounds comes last because reading it may run a game hook that changes the weapon.
    if (autoReload && w && !reloading_ && !w->infiniteAmmo && ammo && ammo->Count(w->ammoName, w->ammoId) > 0 &&
        w->LoadedRounds() <= 0) {
        reloading_ = true;
        reloadingWeapon_ = w;
        // A reloadTime of 1.5 begun at 10.0 is due at 11.5; a negative time counts as zero.
        reloadDoneAt_ = now + std::max(0.0f, w->reloadTime);
    }
}

REFLECT(ShooterManager) {
    r.Field("inventory", &ShooterManager::inventory);
    r.Field("ammo", &ShooterManager::ammo);
    r.Field("input", &ShooterManager::input);
    r.Field("autoReload", &ShooterManager::autoReload);
    r.Getter<bool>("isReloading", [](ShooterManager& m) { return m.isReloading(); });
    r.Getter<bool>("firingNow", [](ShooterManager& m) { return m.firingNow(); });
    r.Getter<Handle<ShooterWeapon>>("currentWeapon",
                                    [](ShooterManager& m) { return Handle<ShooterWeapon>(m.CurrentWeapon()); });
    r.Op("ReloadWeapon", &ShooterManager::ReloadWeapon);
}

}  // namespace engine
