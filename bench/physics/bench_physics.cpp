// Physics step and query costs in a level-like scene: a ground, a few walls and pick-up
// triggers, and N monster capsules. Run with --benchmark_repetitions to get medians.
//
//   BM_StepWalkingCapsules/N  dynamic capsules (rotation frozen) walking on the ground by
//                             velocity, as bodies driven by code do: all awake, all touching
//   BM_StepMovedCapsules/N    kinematic capsules moved by their transforms every step, as
//                             monsters moved by navigation are
//   BM_StepRestingCapsules/N  dynamic capsules left alone until they sleep
//   BM_Raycast/N              one aiming ray (length 100) through the crowd
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"

namespace {
using namespace engine;

constexpr float kStep = 0.02f;

struct Level {
    World world;
    PhysicsSystem* physics = world.AddSystem<PhysicsSystem>(world);
    std::vector<GameObject*> monsters;
    std::vector<Rigidbody*> bodies;

    Level(int n, bool kinematic) {
        auto box = [&](Vec3 at, Vec3 size, bool trigger) {
            GameObject* o = world.CreateObject("static");
            o->transform.localPosition = at;
            auto* b = o->AddComponent<BoxCollider>();
            b->size = size;
            b->isTrigger = trigger;
        };
        box({0, -0.5f, 0}, {400, 1, 400}, false);
        for (int i = 0; i < 8; ++i) box({-60.0f + i * 16.0f, 1.5f, 70.0f}, {6, 3, 1}, false);
        for (int i = 0; i < 8; ++i) box({-60.0f + i * 16.0f, 1.0f, -70.0f}, {2, 2, 2}, true);
        // A grid with 3 m between monsters.
        int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
        for (int i = 0; i < n; ++i) {
            GameObject* o = world.CreateObject("monster");
            o->tag = "Enemy";
            o->transform.localPosition = Vec3((i % side) * 3.0f - side * 1.5f, 0.0f, (i / side) * 3.0f - side * 1.5f);
            auto* cap = o->AddComponent<CapsuleCollider>();
            cap->radius = 0.4f;
            cap->height = 1.8f;
            cap->center = Vec3(0, 0.9f, 0);
            auto* rb = o->AddComponent<Rigidbody>();
            rb->isKinematic = kinematic;
            rb->constraints = kFreezeRotation;
            monsters.push_back(o);
            bodies.push_back(rb);
        }
        for (int i = 0; i < 50; ++i) physics->FixedStep(kStep);  // settle on the ground
    }
};

void BM_StepWalkingCapsules(benchmark::State& state) {
    Level level(static_cast<int>(state.range(0)), false);
    float t = 0.0f;
    for (auto _ : state) {
        t += kStep;
        for (size_t i = 0; i < level.bodies.size(); ++i) {
            float a = t + static_cast<float>(i);
            Vec3 v = level.bodies[i]->velocity();
            level.bodies[i]->SetVelocity(Vec3(std::cos(a) * 1.5f, v.y, std::sin(a) * 1.5f));
        }
        level.physics->FixedStep(kStep);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StepWalkingCapsules)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_StepMovedCapsules(benchmark::State& state) {
    Level level(static_cast<int>(state.range(0)), true);
    float t = 0.0f;
    for (auto _ : state) {
        t += kStep;
        for (size_t i = 0; i < level.monsters.size(); ++i) {
            float a = t + static_cast<float>(i);
            level.monsters[i]->transform.localPosition += Vec3(std::cos(a), 0.0f, std::sin(a)) * (1.5f * kStep);
        }
        level.physics->FixedStep(kStep);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StepMovedCapsules)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_StepRestingCapsules(benchmark::State& state) {
    Level level(static_cast<int>(state.range(0)), false);
    for (int i = 0; i < 200; ++i) level.physics->FixedStep(kStep);  // long enough to fall asleep
    for (auto _ : state) level.physics->FixedStep(kStep);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StepRestingCapsules)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_Raycast(benchmark::State& state) {
    Level level(static_cast<int>(state.range(0)), true);
    // Rays from a ring around the crowd towards points inside it, as a camera aims.
    std::vector<std::pair<Vec3, Vec3>> rays;
    for (int i = 0; i < 64; ++i) {
        float a = i * 0.0981748f;  // 2 pi / 64
        Vec3 from(std::cos(a) * 60.0f, 1.5f, std::sin(a) * 60.0f);
        Vec3 at(std::sin(i * 1.7f) * 20.0f, 1.0f, std::cos(i * 2.3f) * 20.0f);
        rays.emplace_back(from, glm::normalize(at - from));
    }
    size_t k = 0;
    int hits = 0;
    RaycastHit hit;
    for (auto _ : state) {
        const auto& r = rays[k++ % rays.size()];
        hits += Physics::Raycast(r.first, r.second, hit, 100.0f) ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit_ratio"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Raycast)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
