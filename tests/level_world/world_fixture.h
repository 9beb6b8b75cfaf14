// A small level world for the civilians, cars, vehicle and scene-behaviour suites: an
// in-memory profile, physics, navigation on a square of open ground, and a player stand-in
// that triggers see.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/world.h"
#include "platform/input/virtual_joystick.h"
#include "platform/nav/nav_mesh_surface.h"
#include "platform/nav/navigation_system.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/prefs_store.h"
#include "support/test_world.h"

namespace world_testing {

using engine::GameObject;
using engine::Vec3;

inline constexpr float kHalfGround = 30.0f;

class WorldTest : public ::testing::Test {
protected:
    explicit WorldTest(float frameSeconds = 1.0f / 60.0f) : w(frameSeconds) {
        engine::PlayerPrefs::SetStore(store.get());
        w.AddSystem<engine::PhysicsSystem>(w);
        engine::NavigationSystem::Of(w);
        engine::VirtualJoystick::Reset();
    }
    ~WorldTest() override {
        engine::VirtualJoystick::Reset();
        engine::PlayerPrefs::SetStore(nullptr);
    }

    // Open ground 60 m square with its top at y = 0, baked and loaded.
    engine::NavMeshSurface* Ground() {
        engine::World::BuildScope scope(w);  // enabled once its geometry is set
        auto* surface = w.CreateObject("Navigation")->AddComponent<engine::NavMeshSurface>();
        surface->key = "level_world_ground";
        surface->geometry.AddGround(Vec3(0.0f), 2 * kHalfGround, 2 * kHalfGround);
        return surface;
    }

    // What a trigger sees of the player: a kinematic capsule tagged "Player".
    GameObject* Player(const Vec3& at) { return Tagged("Player", "Player", at); }
    GameObject* Tagged(const std::string& name, const std::string& tag, const Vec3& at) {
        GameObject* o = w.CreateObject(name);
        o->tag = tag;
        o->transform.SetPosition(at);
        auto* body = o->AddComponent<engine::Rigidbody>();
        body->isKinematic = true;
        body->useGravity = false;
        auto* capsule = o->AddComponent<engine::CapsuleCollider>();
        capsule->radius = 0.4f;
        capsule->height = 1.8f;
        capsule->center = Vec3(0.0f, 0.9f, 0.0f);
        return o;
    }

    std::unique_ptr<engine::PrefsStore> store = engine::PrefsStore::InMemory();
    testing_support::TestWorld w;
};

}  // namespace world_testing
