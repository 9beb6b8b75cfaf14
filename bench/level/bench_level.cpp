// One level frame with 10, 100 and 1000 monsters chasing the player: a 120 m x 120 m ground
// with 20 blocks, Bullet colliders for the ground, the blocks, each monster's body and head
// and the player, the navigation crowd, and every monster's animator, agent, detection,
// behaviours and marker. The player runs round a 40 m circle and cannot die, so the chase
// and the attacks never end. Frames are timed one by one after a warm-up; median_ms and
// p99_ms are of single frames.
// Every monster checks its line of sight to the player (the game's level monsters are sent at
// the player and skip it; the bench keeps it to measure the rationed sight rays):
// - sight_past_monsters: the monsters' layer is left out of the sight rays, so a ray walks none
//   of the moving colliders.
// - monsters_in_sight_mask: it is not, so a ray walks through the crowd and passes every
//   monster it meets.
// BM_LevelFrameRatio times the 100 and 1000 levels in turn in one process, for their ratio.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/damage.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/enemy_ai/enemy_agent.h"
#include "platform/enemy_ai/enemy_ai_director.h"
#include "platform/enemy_ai/enemy_behaviours.h"
#include "platform/enemy_ai/enemy_detection.h"
#include "platform/hud_marker/hud_marker.h"
#include "platform/nav/nav_bake.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_surface.h"
#include "platform/nav/navigation_system.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"

namespace {

using namespace engine;

constexpr int kMonsterLayer = 9;

// A fixed sequence, so every run lays out the same level and crowd.
struct Lcg {
    uint32_t s = 12345;
    float Next() {
        s = s * 1664525u + 1013904223u;
        return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }
};

struct Block {
    Vec3 center, size;
    float yaw;
};

std::vector<Block> Blocks() {
    std::vector<Block> out;
    Lcg r;
    for (int i = 0; i < 20; ++i) {
        float x = -48.0f + 24.0f * (i % 5) + r.Range(-5, 5);
        float z = -45.0f + 30.0f * (i / 5) + r.Range(-5, 5);
        out.push_back({{x, 1.5f, z}, {r.Range(3, 8), 3.0f, r.Range(3, 8)}, r.Range(0, 90)});
    }
    return out;
}

NavGeometry Level() {
    NavGeometry g;
    g.AddGround({0, 0, 0}, 120, 120);
    for (const Block& b : Blocks()) g.AddObstacle(b.center, b.size, b.yaw);
    return g;
}

// Runs round a 40 m circle at 6 m/s and shrugs off every hit.
class BenchPlayer : public Component, public DamageReceiver {
    COMPONENT(BenchPlayer)
public:
    int hits = 0;
    void ReceiveDamage(const DamageInfo&) override { ++hits; }
    bool IsDead() const override { return false; }
    void Update() override {
        float a = static_cast<float>(Time::time()) * 0.15f;
        transform().SetPosition({40.0f * std::cos(a), 0, 40.0f * std::sin(a)});
    }
};

std::shared_ptr<const AnimatorController> MonsterController() {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("attack", AnimatorParameterType::Trigger);
    c->AddParameter("moving", AnimatorParameterType::Bool);
    c->AddParameter("die", AnimatorParameterType::Trigger);
    c->AddState("Idle", {"Idle", 1.0f, true, {}});
    c->AddState("Run", {"Run", 0.7f, true, {}});
    c->AddState("Attack", AnimationClip{"Attack", 0.8f, false, {}}.AddEvent(0.4f, "AttackHit"));
    c->AddState("Die", {"Die", 1.0f, false, {}});
    c->AddTransition("Idle", "Run").If("moving");
    c->AddTransition("Run", "Idle").IfNot("moving");
    c->AddTransition("Idle", "Attack").If("attack");
    c->AddTransition("Run", "Attack").If("attack");
    c->AddTransition("Attack", "Idle").ExitTime(1.0f);
    c->AddAnyStateTransition("Die").If("die");
    return c;
}

void AddMonster(World& w, const Vec3& at, const std::shared_ptr<const AnimatorController>& controller,
                GameObject* player, bool monstersOutOfSightMask) {
    World::BuildScope scope(w);
    GameObject* o = w.CreateObject("Monster");
    o->tag = "Enemy";
    o->layer = kMonsterLayer;
    o->transform.SetPosition(at);
    auto* body = o->AddComponent<CapsuleCollider>();
    body->center = Vec3(0, 1, 0);
    body->radius = 0.4f;
    GameObject* head = w.CreateObject("Head", o);
    head->tag = "headshotDetector";
    head->layer = kMonsterLayer;
    head->transform.localPosition = Vec3(0, 1.75f, 0);
    head->AddComponent<SphereCollider>()->radius = 0.25f;
    auto* nav = o->AddComponent<NavMeshAgent>();
    nav->radius = 0.4f;
    o->AddComponent<Animator>()->controller = controller;
    auto* agent = o->AddComponent<EnemyAgent>();
    agent->keepColliders.emplace_back(head->GetComponent<SphereCollider>());
    auto* d = o->AddComponent<EnemyDetection>();
    d->detectionRadius = 200.0f;
    d->chaseDistance = 300.0f;
    d->fieldOfView = 360.0f;
    // A template may leave the monsters' layer out of the sight rays; if it does not, a ray
    // that meets another monster first pays for a full ray list.
    if (monstersOutOfSightMask) d->lineOfSightMask &= ~(1 << kMonsterLayer);
    d->memorySeconds = 30.0f;
    o->AddComponent<EnemyBehaviours>();
    o->AddComponent<HudMarker>();
    // Sent at the player, as a spawner does; sight is still checked all through the chase.
    d->SetTarget(player);
}

double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

const float kDt = 1.0f / 60.0f;

// A level with `count` monsters chasing the player, warmed up until every path is planned and
// the crowd is under way.
struct BenchLevel {
    World w;
    EnemyAIDirector* director = nullptr;
    GameObject* player = nullptr;
    double worstWarmup = 0.0;

    BenchLevel(int count, bool monstersOutOfSightMask) {
        static const auto data = std::make_shared<const NavMeshData>(Bake(Level(), {}));
        static const auto controller = MonsterController();
        w.AddSystem<PhysicsSystem>(w);
        NavigationSystem::Of(w);
        director = EnemyAIDirector::Of(w);
        {
            World::BuildScope scope(w);
            GameObject* level = w.CreateObject("Level");
            level->AddComponent<NavMeshSurface>()->navMeshData = data;
            GameObject* ground = w.CreateObject("Ground", level);
            ground->transform.localPosition = Vec3(0, -0.5f, 0);
            ground->AddComponent<BoxCollider>()->size = Vec3(120, 1, 120);
            for (const Block& b : Blocks()) {
                GameObject* o = w.CreateObject("Block", level);
                o->transform.localPosition = b.center;
                o->transform.SetEulerAngles(Vec3(0, b.yaw, 0));
                o->AddComponent<BoxCollider>()->size = b.size;
            }
            player = w.CreateObject("Player");
            player->tag = "Player";
            player->transform.SetPosition({40, 0, 0});
            player->AddComponent<CapsuleCollider>()->center = Vec3(0, 1, 0);
            // Code moves the player, as the game's controller does: a kinematic body.
            auto* body = player->AddComponent<Rigidbody>();
            body->isKinematic = true;
            body->useGravity = false;
            player->AddComponent<BenchPlayer>();
        }
        Lcg r;
        int made = 0;
        while (made < count) {
            NavMeshHit hit;
            if (!NavMesh::SamplePosition({r.Range(-58, 58), 0, r.Range(-58, 58)}, hit, 1.0f)) continue;
            AddMonster(w, hit.position, controller, player, monstersOutOfSightMask);
            ++made;
        }
        for (int i = 0; i < 180; ++i) worstWarmup = std::max(worstWarmup, Frame());
    }

    // One frame, in milliseconds.
    double Frame() {
        auto start = std::chrono::steady_clock::now();
        w.Frame(kDt);
        return Since(start);
    }
};

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void BM_LevelFrame(benchmark::State& state, bool monstersOutOfSightMask) {
    const int count = static_cast<int>(state.range(0));
    BenchLevel level(count, monstersOutOfSightMask);
    World& w = level.w;
    GameObject* player = level.player;
    std::vector<double> ms;
    int rays = 0;
    for (auto _ : state) {
        ms.push_back(level.Frame());
        rays = std::max(rays, level.director->raysUsedThisFrame());
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    state.counters["warmup_worst_ms"] = level.worstWarmup;
    state.counters["most_rays"] = rays;
    int chasing = 0, attacking = 0, searching = 0;
    for (auto* b : w.FindObjectsOfType<EnemyBehaviours>()) {
        chasing += b->chasing();
        attacking += b->attacking();
        searching += b->GetComponent<EnemyDetection>()->searching();
    }
    state.counters["chasing"] = chasing;
    state.counters["attacking"] = attacking;
    state.counters["searching"] = searching;
    state.counters["hits"] = w.FindObjectOfType<BenchPlayer>()->hits;
    // How tightly the chase packed the crowd: the cost of avoidance and of the broad phase
    // grows with it.
    auto agents = w.FindObjectsOfType<EnemyAgent>();
    const Vec3 at = player->transform.position();
    int close = 0, near = 0;
    for (EnemyAgent* a : agents) {
        const Vec3 p = a->transform().position();
        near += glm::distance(p, at) < 15.0f;
        for (EnemyAgent* b : agents) close += a != b && glm::distance(p, b->transform().position()) < 1.0f;
    }
    // What one sight ray costs in this crowd, the reason looks are rationed per frame.
    {
        RaycastHit hit;
        int cast = 0;
        auto start = std::chrono::steady_clock::now();
        for (EnemyAgent* a : agents) {
            const Vec3 eye = a->transform().position() + Vec3(0, 1.6f, 0);
            const Vec3 d = at + Vec3(0, 1, 0) - eye;
            const float len = glm::length(d);
            if (len < 1.0f) continue;
            Physics::Raycast(eye + d / len * 0.6f, d / len, hit, len - 0.6f,
                             agents.front()->GetComponent<EnemyDetection>()->lineOfSightMask);
            ++cast;
        }
        state.counters["ray_us"] = cast ? Since(start) * 1000.0 / cast : 0.0;
    }
    state.counters["within_15m"] = near;
    state.counters["neighbours_1m"] = static_cast<double>(close) / static_cast<double>(agents.size());
}
// The 1000-monster frame over the 100-monster one. On a shared machine two runs a minute apart
// differ by more than the gap this ratio is about, so both levels live in one process and take
// turns: blocks of 64 frames, the first of each untimed (it refills the cache the other level
// emptied), so a busy spell slows both alike. Counters: median_100_ms, median_1000_ms and
// ratio, the quotient of the two medians.
void BM_LevelFrameRatio(benchmark::State& state, bool monstersOutOfSightMask) {
    BenchLevel small(100, monstersOutOfSightMask);
    BenchLevel large(1000, monstersOutOfSightMask);
    constexpr int kBlock = 64;
    std::vector<double> smallMs, largeMs;
    for (auto _ : state) {
        for (BenchLevel* level : {&small, &large}) {
            std::vector<double>& into = level == &small ? smallMs : largeMs;
            level->Frame();
            for (int i = 1; i < kBlock; ++i) into.push_back(level->Frame());
        }
    }
    const double a = Median(smallMs), b = Median(largeMs);
    state.counters["median_100_ms"] = a;
    state.counters["median_1000_ms"] = b;
    state.counters["ratio"] = b / a;
}
BENCHMARK_CAPTURE(BM_LevelFrameRatio, sight_past_monsters, true)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(BM_LevelFrameRatio, monsters_in_sight_mask, false)->Unit(benchmark::kMillisecond)->Iterations(20);

BENCHMARK_CAPTURE(BM_LevelFrame, sight_past_monsters, true)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600);
BENCHMARK_CAPTURE(BM_LevelFrame, monsters_in_sight_mask, false)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
