// Navigation costs on a level of the game's size: a 120 m x 120 m ground with 20 blocks.
// - Bake: one Recast bake of the level, by tile size (0 = one tile for the whole level).
// - Chase: one frame of a crowd chasing a player who runs round a 40 m circle, with every
//   agent asking for the player's position each frame, as the monsters do. "banded" spends
//   the full avoidance only near the player; "flat" gives every agent the full avoidance.
// Frames are timed one by one after a warm-up; median_ms and p99_ms are of single frames.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/nav/nav_bake.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_surface.h"
#include "platform/nav/navigation_system.h"

namespace {

using namespace engine;

// A fixed sequence, so every run lays out the same level and crowd.
struct Lcg {
    uint32_t s = 12345;
    float Next() {
        s = s * 1664525u + 1013904223u;
        return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }
};

NavGeometry Level() {
    NavGeometry g;
    g.AddGround({0, 0, 0}, 120, 120);
    Lcg r;
    for (int i = 0; i < 20; ++i) {
        float x = -48.0f + 24.0f * (i % 5) + r.Range(-5, 5);
        float z = -45.0f + 30.0f * (i / 5) + r.Range(-5, 5);
        g.AddObstacle({x, 1.5f, z}, {r.Range(3, 8), 3.0f, r.Range(3, 8)}, r.Range(0, 90));
    }
    return g;
}

void Report(benchmark::State& state, std::vector<double>& ms) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
}

double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_Bake(benchmark::State& state) {
    const NavGeometry g = Level();
    NavBakeSettings settings;
    settings.tileSize = static_cast<int>(state.range(0));
    std::vector<double> ms;
    int polys = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        NavMeshData d = Bake(g, settings);
        ms.push_back(Since(start));
        if (!d.ok()) state.SkipWithError(d.error.c_str());
        polys = d.polygonCount;
        benchmark::DoNotOptimize(d);
    }
    Report(state, ms);
    state.counters["polygons"] = polys;
}
BENCHMARK(BM_Bake)->Arg(0)->Arg(64)->Arg(128)->Arg(256)->Unit(benchmark::kMillisecond)->Iterations(15);

void BM_Chase(benchmark::State& state, bool banded) {
    static const auto data = std::make_shared<const NavMeshData>(Bake(Level(), {}));
    const int count = static_cast<int>(state.range(0));
    World w;
    NavigationSystem* nav = NavigationSystem::Of(w);
    {
        World::BuildScope scope(w);
        auto* surface = w.CreateObject("Level")->AddComponent<NavMeshSurface>();
        surface->navMeshData = data;
    }
    GameObject* player = w.CreateObject("Player");
    if (banded) nav->SetFocus(player);

    Lcg r;
    std::vector<NavMeshAgent*> agents;
    while (static_cast<int>(agents.size()) < count) {
        NavMeshHit hit;
        if (!NavMesh::SamplePosition({r.Range(-58, 58), 0, r.Range(-58, 58)}, hit, 1.0f)) continue;
        GameObject* o = w.CreateObject("Monster");
        o->transform.SetPosition(hit.position);
        World::BuildScope scope(w);
        auto* a = o->AddComponent<NavMeshAgent>();
        a->stoppingDistance = 1.5f;
        agents.push_back(a);
    }

    const float dt = 1.0f / 60.0f;
    double t = 0.0;
    auto frame = [&] {
        t += dt;
        float angle = static_cast<float>(t) * 0.15f;  // 6 m/s round a 40 m circle
        player->transform.SetPosition({40.0f * std::cos(angle), 0, 40.0f * std::sin(angle)});
        Vec3 target = player->transform.position();
        for (NavMeshAgent* a : agents) a->SetDestination(target);
        w.Frame(dt);
    };
    // The first frames plan every path, within the per-frame step budget.
    double firstMs = 0.0;
    int framesToPlan = 0;
    for (int i = 0; i < 120; ++i) {  // then the crowd is under way
        auto start = std::chrono::steady_clock::now();
        frame();
        firstMs = std::max(firstMs, Since(start));
        bool pending = false;
        for (NavMeshAgent* a : agents) pending |= a->pathPending();
        if (pending) framesToPlan = i + 1;
    }
    state.counters["warmup_worst_ms"] = firstMs;
    state.counters["frames_to_plan"] = framesToPlan;

    std::vector<double> ms;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        frame();
        ms.push_back(Since(start));
    }
    Report(state, ms);
    int pending = 0, near = 0;
    for (NavMeshAgent* a : agents) {
        pending += a->pathPending();
        near += glm::distance(a->transform().position(), player->transform.position()) <= nav->nearDistance;
    }
    state.counters["on_mesh"] = nav->onMeshAgentCount();
    state.counters["pending"] = pending;
    state.counters["near"] = near;  // agents in the full-avoidance band at the end
}
BENCHMARK_CAPTURE(BM_Chase, banded, true)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK_CAPTURE(BM_Chase, flat, false)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
