// A small level for the enemy-AI tests: a 40 m square of ground with a 6 m block in the middle
// that stops both paths and sight, a test player that can be hurt, and monsters built the way
// an enemy template builds them (collider, mover, animator with an attack event, agent,
// detection, behaviours).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/damage.h"
#include "platform/core/world.h"
#include "platform/enemy_ai/enemy_agent.h"
#include "platform/enemy_ai/enemy_behaviours.h"
#include "platform/enemy_ai/enemy_detection.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_surface.h"
#include "platform/nav/navigation_system.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "support/test_world.h"

namespace enemy_testing {

using namespace engine;

// What the shooter's player is to the monsters: something tagged that can be hurt.
class TestPlayer : public Component, public DamageReceiver {
    COMPONENT(TestPlayer)
public:
    int health = 100;
    // Filled together with hitTimes, so the same index in both means the same hit.
    std::vector<DamageInfo> hits;
    std::vector<double> hitTimes;

    // Hits after death are dropped, so the list ends with the one that killed.
    void ReceiveDamage(const DamageInfo& info) override {
        if (health <= 0) return;
        health -= info.amount;
        hits.push_back(info);
        hitTimes.push_back(Time::time());
    }
    bool IsDead() const override { return health <= 0; }
};

inline std::shared_ptr<const AnimatorController> MonsterController() {
    // Built on the first call and then shared by all monsters, which is why it is handed out as
    // const.
    static const auto c = [] {
        auto ctl = std::make_shared<AnimatorController>();
        ctl->name = "Monster";
        ctl->AddParameter("attack", AnimatorParameterType::Trigger);
        ctl->AddParameter("moving", AnimatorParameterType::Bool);
        ctl->AddParameter("die", AnimatorParameterType::Trigger);
        ctl->AddState("Idle", {"Idle", 1.0f, true, {}});
        ctl->AddState("Run", {"Run", 0.7f, true, {}});
        // The event inside the clip is what lands the hit, so damage follows the start of the
        // swing and does not coincide with it.
        ctl->AddState("Attack", AnimationClip{"Attack", 0.8f, false, {}}.AddEvent(0.4f, "AttackHit"));
        ctl->AddState("Die", {"Die", 1.0f, false, {}});
        ctl->AddTransition("Idle", "Run").If("moving");
        ctl->AddTransition("Run", "Idle").IfNot("moving");
        ctl->AddTransition("Idle", "Attack").If("attack");
        ctl->AddTransition("Run", "Attack").If("attack");
        // Attack goes back to Idle when the clip has run out, and a monster still moving passes
        // through Idle to Run again.
        ctl->AddTransition("Attack", "Idle").ExitTime(1.0f);
        // Reachable from any state, so death also cuts an attack short; no transition of its own
        // leads out of Die.
        ctl->AddAnyStateTransition("Die").If("die");
        return ctl;
    }();
    return c;
}

// Plain pointers into the world, which owns the objects: copies refer to the same monster, and
// none may be used after it is destroyed.
struct Monster {
    GameObject* object = nullptr;
    EnemyAgent* agent = nullptr;
    EnemyDetection* detection = nullptr;
    EnemyBehaviours* behaviours = nullptr;
    NavMeshAgent* nav = nullptr;
    Animator* animator = nullptr;
    CapsuleCollider* body = nullptr;
    SphereCollider* head = nullptr;
};

// The ground spans -20 to 20 in x and z and the block -3 to 3, so a line along z = 12 is open and
// one along z = 0 is blocked. Passing false leaves the middle free.
class LevelWorld : public testing_support::TestWorld {
public:
    explicit LevelWorld(bool withBlock = true) {
        physics = AddSystem<PhysicsSystem>(*this);
        nav = NavigationSystem::Of(*this);
        // Open until the constructor ends, so the surface gets its key and geometry inside it; the
        // Add functions below set up their components in the same way.
        BuildScope scope(*this);
        GameObject* level = CreateObject("Level");
        auto* surface = level->AddComponent<NavMeshSurface>();
        // Counts on across worlds, giving each surface its own key: enemy-test-1, enemy-test-2 and
        // so on.
        static int n = 0;
        surface->key = "enemy-test-" + std::to_string(++n);
        surface->geometry.AddGround(Vec3(0, 0, 0), 40, 40);
        GameObject* ground = CreateObject("Ground", level);
        // The box is 1 high, so half a metre down puts its top at y = 0, level with the navigation
        // ground.
        ground->transform.localPosition = Vec3(0, -0.5f, 0);
        ground->AddComponent<BoxCollider>()->size = Vec3(40, 1, 40);
        if (withBlock) {
            // The block exists twice, as an obstacle for paths and as a collider for sight, and
            // the two must keep the same place and size.
            surface->geometry.AddObstacle(Vec3(0, 1, 0), Vec3(6, 2, 6));
            GameObject* block = CreateObject("Block", level);
            block->transform.localPosition = Vec3(0, 1, 0);
            block->AddComponent<BoxCollider>()->size = Vec3(6, 2, 6);
        }
    }

    // A tag other than "Player" makes a target that only monsters hunting that tag will go for.
    TestPlayer* AddPlayer(const Vec3& at, const std::string& tag = "Player") {
        GameObject* o = CreateObject(tag == "Player" ? "Player" : "Hero");
        o->tag = tag;
        o->transform.SetPosition(at);
        BuildScope scope(*this);
        auto* c = o->AddComponent<CapsuleCollider>();
        c->center = Vec3(0, 1, 0);
        return o->AddComponent<TestPlayer>();
    }

    Monster AddMonster(const Vec3& at, float yawDegrees = 0.0f, const std::string& targetTag = "Player") {
        Monster m;
        m.object = CreateObject("Monster");
        m.object->tag = "Enemy";
        // Tests that put other things on the monsters' layer repeat this number.
        m.object->layer = 9;
        m.object->transform.SetPosition(at);
        m.object->transform.SetEulerAngles(Vec3(0, yawDegrees, 0));
        BuildScope scope(*this);
        m.body = m.object->AddComponent<CapsuleCollider>();
        m.body->center = Vec3(0, 1, 0);
        m.body->radius = 0.4f;
        GameObject* head = CreateObject("Head", m.object);
        head->tag = "headshotDetector";
        // With a radius of 0.25 the head reaches from 1.5 to 2 m above the feet.
        head->transform.localPosition = Vec3(0, 1.75f, 0);
        m.head = head->AddComponent<SphereCollider>();
        m.head->radius = 0.25f;
        m.nav = m.object->AddComponent<NavMeshAgent>();
        m.nav->radius = 0.4f;
        m.animator = m.object->AddComponent<Animator>();
        m.animator->controller = MonsterController();
        m.agent = m.object->AddComponent<EnemyAgent>();
        m.agent->startingHealth = 100;
        // Death switches off the body's collider but leaves those listed here alone.
        m.agent->keepColliders.emplace_back(m.head);
        m.detection = m.object->AddComponent<EnemyDetection>();
        m.detection->targetTag = targetTag;
        // The whole angle, so 60 degrees to either side of the facing.
        m.detection->fieldOfView = 120.0f;
        m.behaviours = m.object->AddComponent<EnemyBehaviours>();
        m.behaviours->damagePerHit = 25;
        m.behaviours->attackCooldown = 1.0f;
        return m;
    }

    // Steps until `done` holds or `seconds` of game time pass; true when it held.
    template <class Pred>
    bool RunUntil(double seconds, Pred done) {
        // The limit is in game time, so game time has to be running or the loop would not end.
        double end = time().time + seconds;
        while (time().time < end) {
            // Asked before each frame, so a condition that already holds costs no frame.
            if (done()) return true;
            RunFrames(1);
        }
        // One last look, for a condition that came true in the final frame.
        return done();
    }

    PhysicsSystem* physics = nullptr;
    NavigationSystem* nav = nullptr;
};

// Leaves height out: (0, 5, 0) and (3, 0, 4) are 5 apart.
inline float Flat(const Vec3& a, const Vec3& b) { return glm::distance(Vec3(a.x, 0, a.z), Vec3(b.x, 0, b.z)); }

}  // namespace enemy_testing
