// A small level for the shooter package: physics, input, the player (controller, input,
// inventory with one gun in hand, ammunition, shooter manager), the over-the-shoulder camera
// looking along +z, and helpers for targets and walls. Frames last 0.02 s: one physics step
// each. Every hook and input state is put back when the world goes.
#pragma once

#include <string>

#include "platform/core/camera.h"
#include "platform/core/damage.h"
#include "platform/core/reflection.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/input/look_drag.h"
#include "platform/input/virtual_joystick.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_system.h"
#include "platform/shooter/ammo_manager.h"
#include "platform/shooter/shooter_fire_button.h"
#include "platform/shooter/shooter_hooks.h"
#include "platform/shooter/shooter_input.h"
#include "platform/shooter/shooter_inventory.h"
#include "platform/shooter/shooter_manager.h"
#include "platform/shooter/shooter_weapon.h"
#include "platform/shooter/third_person_camera.h"
#include "platform/shooter/third_person_controller.h"
#include "support/test_world.h"

namespace shooter_testing {

using namespace engine;

// Something that can be hurt: adds up what it takes.
class Dummy : public Component, public DamageReceiver {
    COMPONENT(Dummy)
public:
    int taken = 0;
    int hits = 0;
    bool dead = false;
    GameObject* lastAttacker = nullptr;
    void ReceiveDamage(const DamageInfo& info) override {
        taken += info.amount;
        ++hits;
        lastAttacker = info.attacker;
    }
    bool IsDead() const override { return dead; }
};

inline void ResetShooterStatics() {
    ShooterHooks::Reset();
    VirtualJoystick::Reset();
    LookDrag::Reset();
    Input::Reset();
}

class ShooterWorld : public testing_support::TestWorld {
public:
    ShooterWorld() : TestWorld(0.02f) {
        ResetShooterStatics();
        AddSystem<PhysicsSystem>(*this);
        AddSystem<InputSystem>();
    }
    ~ShooterWorld() { ResetShooterStatics(); }

    // The player at the origin facing +z with a pistol in hand, and the camera behind it.
    void BuildPlayer(int32_t rounds = 100, int32_t clip = 100, float fireRate = 5.0f) {
        BuildScope scope(*this);
        player = CreateObject("Player");
        player->tag = "Player";
        controller = player->AddComponent<ThirdPersonController>();
        input = player->AddComponent<ShooterInput>();
        inventory = player->AddComponent<ShooterInventory>();
        ammo = player->AddComponent<AmmoManager>();
        manager = player->AddComponent<ShooterManager>();

        GameObject* hand = CreateObject("Hand", player);
        hand->transform.localPosition = Vec3(0.3f, 1.3f, 0.3f);
        inventory->hand = hand;

        GameObject* gun = CreateObject("Pistol");
        weapon = gun->AddComponent<ShooterWeapon>();
        weapon->ammoName = "Handgun Ammo";
        weapon->ammoId = 14;
        weapon->roundsInClip = rounds;
        weapon->clipSize = clip;
        weapon->fireRate = fireRate;
        weapon->damage = 20;
        weapon->tracerSeconds = 0.0f;
        inventory->items.push_back({"Pistol", "icon_pistol", Color{1, 1, 1, 0.5f}, gun});

        GameObject* camObject = CreateObject("Main Camera");
        camObject->tag = "MainCamera";
        camObject->AddComponent<Camera>();
        camera = camObject->AddComponent<ThirdPersonCamera>();
        camera->pitch = 0.0f;

        inventory->EquipItemToSlot("Pistol");
    }

    // An upright box that can be hurt, its middle at `at`.
    Dummy* AddTarget(const std::string& name, Vec3 at, Vec3 size = Vec3(1.0f, 2.0f, 1.0f)) {
        GameObject* o = CreateObject(name);
        o->transform.localPosition = at;
        o->AddComponent<BoxCollider>()->size = size;
        return o->AddComponent<Dummy>();
    }

    GameObject* AddWall(const std::string& name, Vec3 at, Vec3 size = Vec3(6.0f, 4.0f, 0.5f)) {
        GameObject* o = CreateObject(name);
        o->transform.localPosition = at;
        o->AddComponent<BoxCollider>()->size = size;
        return o;
    }

    GameObject* player = nullptr;
    ThirdPersonController* controller = nullptr;
    ShooterInput* input = nullptr;
    ShooterInventory* inventory = nullptr;
    AmmoManager* ammo = nullptr;
    ShooterManager* manager = nullptr;
    ShooterWeapon* weapon = nullptr;
    ThirdPersonCamera* camera = nullptr;
};

}  // namespace shooter_testing
