// A small level for navigation tests: a 40 m square of ground with one 6 m x 6 m block in the
// middle, loaded into a test world through a NavMeshSurface.
#pragma once

#include <string>

#include "platform/core/game_object.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_surface.h"
#include "platform/nav/navigation_system.h"
#include "support/test_world.h"

namespace nav_testing {

using engine::Vec3;

inline constexpr float kHalfGround = 20.0f;
inline constexpr float kHalfBlock = 3.0f;

inline engine::NavGeometry GroundWithBlock() {
    engine::NavGeometry g;
    g.AddGround(Vec3(0, 0, 0), 2 * kHalfGround, 2 * kHalfGround);
    g.AddObstacle(Vec3(0, 1, 0), Vec3(2 * kHalfBlock, 2, 2 * kHalfBlock));
    return g;
}

// True when the segment a-b passes over the block's footprint shrunk by `inset`.
inline bool CrossesBlock(Vec3 a, Vec3 b, float inset = 0.05f) {
    const float h = kHalfBlock - inset;
    float t0 = 0.0f, t1 = 1.0f;
    for (int axis : {0, 2}) {
        float d = b[axis] - a[axis];
        if (std::abs(d) < 1e-9f) {
            if (a[axis] < -h || a[axis] > h) return false;
            continue;
        }
        float u = (-h - a[axis]) / d, v = (h - a[axis]) / d;
        if (u > v) std::swap(u, v);
        t0 = std::max(t0, u);
        t1 = std::min(t1, v);
        if (t0 > t1) return false;
    }
    return true;
}

inline bool InsideBlock(const Vec3& p, float inset = 0.05f) { return CrossesBlock(p, p, inset); }

class NavWorld : public testing_support::TestWorld {
public:
    explicit NavWorld(engine::NavGeometry geometry = GroundWithBlock(), std::string key = "") {
        nav = engine::NavigationSystem::Of(*this);
        BuildScope scope(*this);
        surface = CreateObject("Level")->AddComponent<engine::NavMeshSurface>();
        surface->key = key.empty() ? UniqueKey() : key;
        surface->geometry = std::move(geometry);
    }

    // Keys differ between tests, so no test sees another's cached mesh.
    static std::string UniqueKey() {
        static int n = 0;
        return "nav-test-" + std::to_string(++n);
    }

    engine::NavMeshAgent* AddAgent(const Vec3& at, const std::string& name = "Agent") {
        engine::GameObject* o = CreateObject(name);
        o->transform.SetPosition(at);
        engine::NavMeshAgent* a = nullptr;
        {
            BuildScope scope(*this);
            a = o->AddComponent<engine::NavMeshAgent>();
        }
        return a;
    }

    // Steps until `done` holds or `seconds` of game time pass; true when it held.
    template <class Pred>
    bool RunUntil(double seconds, Pred done) {
        double end = time().time + seconds;
        while (time().time < end) {
            if (done()) return true;
            RunFrames(1);
        }
        return done();
    }

    engine::NavigationSystem* nav = nullptr;
    engine::NavMeshSurface* surface = nullptr;
};

}  // namespace nav_testing
