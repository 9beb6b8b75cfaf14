/*
 * Exercises the physics layer from the outside: ray and overlap queries, trigger and contact
 * events, rigid bodies, layers, colliders moved by code and the character controller. A test fills
 * a world with boxes and balls, advances it frame by frame and then compares positions, query
 * results or a log of events. Transform changes reach the queries with the next step unless they
 * are synchronised explicitly, so the order of moving, stepping and asking matters throughout.
 * Most expected numbers follow from unit boxes and half-unit balls, whose surfaces lie 0.5 from
 * their centres.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/core/camera.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "support/test_world.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// One fixed step per frame, so a test counts steps by frames.
struct PhysicsWorld : TestWorld {
    // The base is constructed before the body runs, so the system receives a usable world, and the
    // objects a test makes later join a world that already has physics.
    PhysicsWorld() : TestWorld(0.02f) { physics = AddSystem<PhysicsSystem>(*this); }
    PhysicsSystem* physics;
};

// Writes down every trigger and contact event its object hears.
class Ears : public Component {
    COMPONENT(Ears)
public:
    // Entries have the form of a verb and the other object's name, in order of arrival. The names
    // are copied, so the log can still be read after the other object has been destroyed.
    std::vector<std::string> heard;
    // Holds one entry for each "hit" line in the log, in the same order. The object pointers
    // inside are not owned and are only good while those objects live.
    std::vector<Collision> hits;
    void OnTriggerEnter(Collider& o) override { heard.push_back("enter " + o.gameObject()->name); }
    void OnTriggerStay(Collider& o) override { heard.push_back("stay " + o.gameObject()->name); }
    void OnTriggerExit(Collider& o) override { heard.push_back("exit " + o.gameObject()->name); }
    void OnCollisionEnter(const Collision& c) override {
        heard.push_back("hit " + c.gameObject->name);
        hits.push_back(c);
    }
};

using Heard = std::vector<std::string>;

// The position is the centre and size is the full edge length: a default box at z = 3 has its near
// face at 2.5. No body is added, so the box is static until a test gives it one.
GameObject* MakeBox(World& w, const std::string& name, Vec3 at, Vec3 size = Vec3(1.0f), int layer = 0,
                    bool trigger = false) {
    GameObject* o = w.CreateObject(name);
    o->layer = layer;
    o->transform.localPosition = at;
    auto* b = o->AddComponent<BoxCollider>();
    b->size = size;
    b->isTrigger = trigger;
    return o;
}

GameObject* MakeBall(World& w, const std::string& name, Vec3 at, float radius = 0.5f) {
    GameObject* o = w.CreateObject(name);
    o->transform.localPosition = at;
    o->AddComponent<SphereCollider>()->radius = radius;
    return o;
}

// Adds a body that forces do not move. It can be called before or after the colliders are added,
// and it returns the body so that tests can compare or steer it.
Rigidbody* Kinematic(GameObject* o) {
    auto* rb = o->AddComponent<Rigidbody>();
    rb->isKinematic = true;
    return rb;
}

}  // namespace

// ---------------------------------------------------------------- ray casts

TEST(Raycast, HitsTheNearestColliderOnTheMaskAndSkipsTriggersWhenAsked) {
    PhysicsWorld w;
    MakeBox(w, "far", {0, 0, 5});
    MakeBox(w, "near", {0, 0, 3}, Vec3(1.0f), 8);
    MakeBox(w, "zone", {0, 0, 4}, Vec3(1.0f), 0, true);
    MakeBox(w, "unseen", {0, 0, 2}, Vec3(1.0f), Physics::kIgnoreRaycastLayer);
    MakeBox(w, "aside", {3, 0, 1});

    const Vec3 o(0.0f), fwd(0, 0, 1);
    // Removes the single bit of layer 8, where "near" lives, and keeps the other default layers.
    const int32_t not8 = Physics::kDefaultRaycastLayers & ~(1 << 8);
    struct Case {
        int32_t mask;
        QueryTriggerInteraction triggers;
        float maxDistance;
        const char* expected;  // nullptr: no hit
        float distance;
    } cases[] = {
        {Physics::kDefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, Physics::kInfinity, "near", 2.5f},
        {not8, QueryTriggerInteraction::UseGlobal, Physics::kInfinity, "zone", 3.5f},
        {not8, QueryTriggerInteraction::Ignore, Physics::kInfinity, "far", 4.5f},
        {not8, QueryTriggerInteraction::Ignore, 4.4f, nullptr, 0},
        {Physics::kAllLayers, QueryTriggerInteraction::UseGlobal, 100.0f, "unseen", 1.5f},
    };
    // The cases peel the row of boxes from the front: without layer 8 the trigger at 3.5 is met,
    // without triggers the far box at 4.5, and with a limit of 4.4 nothing. The mask of all layers
    // brings in the box at 1.5 that the default mask leaves out.
    for (const auto& c : cases) {
        RaycastHit hit;
        bool got = Physics::Raycast(o, fwd, hit, c.maxDistance, c.mask, c.triggers);
        SCOPED_TRACE(c.expected ? c.expected : "nothing");
        ASSERT_EQ(got, c.expected != nullptr);
        if (!got) continue;
        EXPECT_EQ(hit.gameObject->name, c.expected);
        EXPECT_EQ(hit.collider->gameObject(), hit.gameObject);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        // The ray starts at the origin and runs along z, so the z of the hit point equals the
        // distance. The normal points back against the ray.
        EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    }

    // Everything along the ray, nearest first; the global switch turns triggers off.
    auto all = Physics::RaycastAll(o, fwd);
    // The default mask admits layer 8 but not the ignore-raycast layer, and "aside" is 3 units off
    // the line, which leaves three of the five boxes.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].gameObject->name, "near");
    EXPECT_EQ(all[1].gameObject->name, "zone");
    EXPECT_EQ(all[2].gameObject->name, "far");
    // Stopped only by what the caller says: the others are passed through, and a ray nothing
    // stops finds nothing.
    RaycastHit hit;
    auto named = [](std::string name) { return [name](const GameObject& g) { return g.name == name; }; };
    ASSERT_TRUE(Physics::RaycastUntil(o, fwd, named("far"), hit));
    EXPECT_EQ(hit.gameObject->name, "far");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    ASSERT_TRUE(Physics::RaycastUntil(
        o, fwd, [](const GameObject&) { return true; }, hit));
    EXPECT_EQ(hit.gameObject->name, "near");
    EXPECT_FALSE(Physics::RaycastUntil(o, fwd, named("nobody"), hit));
    // The limit holds for this query too: the only box that would stop the ray has its face at
    // 4.5, just out of reach of 4.4.
    EXPECT_FALSE(Physics::RaycastUntil(o, fwd, named("far"), hit, 4.4f));

    Physics::SetQueriesHitTriggers(false);
    EXPECT_EQ(Physics::RaycastAll(o, fwd).size(), 2u);
}

TEST(Raycast, StartsFromACameraRayAndIgnoresTheShapeAroundItsOrigin) {
    PhysicsWorld w;
    MakeBox(w, "wall", {0, 1, 10}, Vec3(4, 4, 1));
    GameObject* cam = w.CreateObject("cam");
    cam->transform.localPosition = Vec3(0, 1, 0);
    auto* camera = cam->AddComponent<Camera>();
    MakeBall(w, "head", {0, 1, 0}, 0.3f);  // the camera sits inside it

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(camera->ViewportPointToRay(Vec2(0.5f, 0.5f)), hit, 100.0f));
    EXPECT_EQ(hit.gameObject->name, "wall");
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    // The wall is 1 thick and centred 10 ahead, so its face is 9.5 away: found with a limit of 100
    // and missed with 9. This form without a hit object only answers yes or no.
    EXPECT_FALSE(Physics::Raycast(camera->ViewportPointToRay(Vec2(0.5f, 0.5f)), 9.0f));
    EXPECT_FALSE(Physics::Raycast(camera->ViewportPointToRay(Vec2(0.5f, 1.0f)), 100.0f)) << "above the wall";
    // A zero vector cannot be normalised into a direction, so the query has to report a miss.
    EXPECT_FALSE(Physics::Raycast(Vec3(0.0f), Vec3(0.0f), hit)) << "no direction";
}

TEST(Raycast, FindsNothingWithoutAPhysicsSystem) {
    TestWorld w;
    MakeBox(w, "box", {0, 0, 3});
    RaycastHit hit;
    // The static queries must cope with a world that has no physics system and come back empty,
    // even though a box stands right in the ray's way.
    EXPECT_FALSE(Physics::Raycast(Vec3(0.0f), Vec3(0, 0, 1), hit));
    EXPECT_TRUE(Physics::OverlapSphere(Vec3(0, 0, 3), 1.0f).empty());
    w.RunFrames(3);  // colliders without a system are inert
}

TEST(Raycast, NamesTheChildColliderOfACompoundBody) {
    PhysicsWorld w;
    GameObject* enemy = w.CreateObject("enemy");
    enemy->transform.localPosition = Vec3(0, 0, 5);
    auto* body = Kinematic(enemy);
    enemy->AddComponent<CapsuleCollider>();
    GameObject* head = w.CreateObject("head", enemy);
    head->tag = "headshotDetector";
    head->transform.localPosition = Vec3(0, 1.3f, 0);
    head->AddComponent<SphereCollider>()->radius = 0.25f;

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(0, 1.3f, 0), Vec3(0, 0, 1), hit));
    // The hit names the object that carries the collider struck, while the rigidbody is the one on
    // the parent. Game code can thus tell a head from a torso and still reach the shared body. The
    // head's surface is at 5 - 0.25 = 4.75.
    EXPECT_EQ(hit.gameObject, head);
    EXPECT_EQ(hit.rigidbody, body);
    EXPECT_NEAR(hit.distance, 4.75f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast(Vec3(0, 0, 0), Vec3(0, 0, 1), hit));
    EXPECT_EQ(hit.gameObject, enemy);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);

    // The body moves with its object; queries see it after the step.
    enemy->transform.localPosition = Vec3(0, 0, 8);
    // Without this step the ray would still meet the head at its old place. Only the parent was
    // moved, so the new distance of 8 - 0.25 = 7.75 also shows that the child collider came along.
    w.RunFrames(1);
    ASSERT_TRUE(Physics::Raycast(Vec3(0, 1.3f, 0), Vec3(0, 0, 1), hit));
    EXPECT_EQ(hit.gameObject, head);
    EXPECT_NEAR(hit.distance, 7.75f, 1e-3f);
}

// ---------------------------------------------------------------- triggers

// Steps a mover into a trigger, keeps it there, then takes it out.
class TriggerVisits : public ::testing::TestWithParam<const char*> {};

TEST_P(TriggerVisits, EnterOnceStayWhileInsideExitOnce) {
    PhysicsWorld w;
    GameObject* zone = MakeBox(w, "zone", {0, 0, 0}, Vec3(2.0f), 0, true);
    auto* zoneEars = zone->AddComponent<Ears>();
    std::string kind = GetParam();
    GameObject* mover = w.CreateObject("mover");
    mover->transform.localPosition = Vec3(-5, 0, 0);
    // A character controller sets off triggers without a Rigidbody beside it. The other two kinds
    // need a collider and a body.
    if (kind == "character") {
        mover->AddComponent<CharacterController>();
    } else {
        mover->AddComponent<SphereCollider>();
        auto* rb = mover->AddComponent<Rigidbody>();
        rb->isKinematic = kind == "kinematic";
        // Gravity is off so that the dynamic ball stays where the test puts it instead of dropping
        // out of the zone.
        rb->useGravity = false;
    }
    auto* moverEars = mover->AddComponent<Ears>();

    // Two frames outside give no events. Three frames at x = 0.5, within the zone's half width of
    // 1, give one enter and two stays. Of the last three frames only the first gives an exit, so a
    // repeated exit would show up.
    w.RunFrames(2);
    mover->transform.localPosition = Vec3(0.5f, 0, 0);
    w.RunFrames(3);
    mover->transform.localPosition = Vec3(5, 0, 0);
    w.RunFrames(3);
    EXPECT_EQ(zoneEars->heard, (Heard{"enter mover", "stay mover", "stay mover", "exit mover"}));
    EXPECT_EQ(moverEars->heard, (Heard{"enter zone", "stay zone", "stay zone", "exit zone"}));
}

INSTANTIATE_TEST_SUITE_P(Movers, TriggerVisits, ::testing::Values("kinematic", "dynamic", "character"));

TEST(Triggers, NeedABodyOnOneSide) {
    PhysicsWorld w;
    auto* ears = MakeBox(w, "zone", {0, 0, 0}, Vec3(2.0f), 0, true)->AddComponent<Ears>();
    // Both neighbours overlap the zone, one solid and one a trigger, but none of the three has a
    // body, so no pair may produce an event.
    MakeBox(w, "crate", {0.5f, 0, 0});
    MakeBox(w, "other zone", {-0.5f, 0, 0}, Vec3(1.0f), 0, true);
    w.RunFrames(3);
    EXPECT_TRUE(ears->heard.empty());
}

TEST(Triggers, ReachTheBodysObjectForAChildCollider) {
    PhysicsWorld w;
    GameObject* player = w.CreateObject("player");
    player->transform.localPosition = Vec3(0, 0, -5);
    Kinematic(player);
    auto* playerEars = player->AddComponent<Ears>();
    GameObject* feet = w.CreateObject("feet", player);
    feet->AddComponent<SphereCollider>()->isTrigger = true;
    auto* feetEars = feet->AddComponent<Ears>();
    auto* boxEars = MakeBox(w, "LootBox", {0, 0, 0}, Vec3(2.0f))->AddComponent<Ears>();
    playerEars->SetEnabled(false);  // disabled components hear events too, so they can wake up

    player->transform.localPosition = Vec3(0, 0, 0);
    w.RunFrames(1);
    // One touch is heard by the collider's own object and by the object holding its body. The box
    // hears it once, and under the name of the child collider rather than that of the player.
    EXPECT_EQ(feetEars->heard, (Heard{"enter LootBox"}));
    EXPECT_EQ(playerEars->heard, (Heard{"enter LootBox"}));
    EXPECT_EQ(boxEars->heard, (Heard{"enter feet"}));
}

TEST(Triggers, DisablingOrDeactivatingSendsOneExitAndComingBackEntersAgain) {
    PhysicsWorld w;
    GameObject* zone = MakeBox(w, "zone", {0, 0, 0}, Vec3(2.0f), 0, true);
    auto* zoneEars = zone->AddComponent<Ears>();
    GameObject* p = MakeBall(w, "p", {0, 0, 0});
    Kinematic(p);
    w.RunFrames(1);
    ASSERT_EQ(zoneEars->heard, (Heard{"enter p"}));

    zoneEars->heard.clear();
    p->GetComponent<SphereCollider>()->SetEnabled(false);
    // The second frame is there to catch a repeated exit. The same goes for the deactivation
    // below, and no stays appear because p is taken away again right after the frame in which it
    // comes back.
    w.RunFrames(2);
    p->GetComponent<SphereCollider>()->SetEnabled(true);
    w.RunFrames(1);
    p->SetActive(false);
    w.RunFrames(2);
    EXPECT_EQ(zoneEars->heard, (Heard{"exit p", "enter p", "exit p"}));
}

TEST(Triggers, ADestroyedObjectSendsNoExitAndLeavesNothingBehind) {
    PhysicsWorld w;
    GameObject* zone = MakeBox(w, "zone", {0, 0, 0}, Vec3(2.0f), 0, true);
    auto* zoneEars = zone->AddComponent<Ears>();
    GameObject* a = MakeBall(w, "a", {0, 0, 0});
    Kinematic(a);
    GameObject* b = MakeBall(w, "b", {0.2f, 0, 0});
    Kinematic(b);
    auto* bEars = b->AddComponent<Ears>();
    w.RunFrames(1);
    zoneEars->heard.clear();

    w.Destroy(a);
    w.RunFrames(3);
    // The step of the frame that destroys it still sees it; after that, silence.
    EXPECT_EQ(zoneEars->heard, (Heard{"stay a", "stay b", "stay b", "stay b"}));

    // The trigger itself goes: its visitor hears nothing more, and nothing points at it.
    bEars->heard.clear();
    w.Destroy(zone);
    w.RunFrames(3);
    EXPECT_EQ(bEars->heard, (Heard{"stay zone"}));
    // The collider of b is the only one left, and the overlap query must return exactly that one,
    // so neither the zone nor ball a lingers in the system.
    EXPECT_EQ(w.physics->colliderCount(), 1u);
    EXPECT_TRUE(Physics::OverlapSphere(Vec3(0.0f), 1.0f, Physics::kAllLayers) ==
                std::vector<Collider*>{b->GetComponent<SphereCollider>()});
}

// A pick-up that vanishes when the player touches it, as the mission start does.
class Pickup : public Component {
    COMPONENT(Pickup)
public:
    int taken = 0;
    // Changes the world from inside an event: it switches off its own object and destroys the
    // visitor while other pickups may still be waiting for the same event. Objects without the
    // "Player" tag are ignored.
    void OnTriggerEnter(Collider& other) override {
        if (!other.gameObject()->CompareTag("Player")) return;
        ++taken;
        gameObject()->SetActive(false);
        Destroy(other.gameObject());
    }
};

TEST(Triggers, HandlersMayDeactivateAndDestroyDuringEvents) {
    PhysicsWorld w;
    std::vector<Pickup*> pickups;
    for (int i = 0; i < 3; ++i) {
        GameObject* o = MakeBox(w, "pickup", {0, 0, 0}, Vec3(2.0f), 0, true);
        pickups.push_back(o->AddComponent<Pickup>());
    }
    GameObject* player = MakeBall(w, "player", {0, 0, 0});
    player->tag = "Player";
    Kinematic(player);
    w.RunFrames(3);
    // The first handler already destroys the player, yet the other two pickups must still get
    // their event, and none may get a second one. Afterwards the pickups are inactive and the
    // player is gone, so the system must hold no colliders or bodies.
    for (Pickup* p : pickups) EXPECT_EQ(p->taken, 1);
    EXPECT_EQ(w.physics->colliderCount(), 0u);
    EXPECT_EQ(w.physics->bodyCount(), 0u);
}

// ---------------------------------------------------------------- bodies

TEST(Rigidbody, FallsOntoABoxStopsAndBothSidesHearTheContactOnce) {
    PhysicsWorld w;
    GameObject* ground = MakeBox(w, "ground", {0, 0, 0}, Vec3(10, 1, 10));
    auto* groundEars = ground->AddComponent<Ears>();
    GameObject* ball = MakeBall(w, "ball", {0, 5, 0});
    auto* rb = ball->AddComponent<Rigidbody>();
    auto* ballEars = ball->AddComponent<Ears>();

    // Twenty steps of 0.02 s are 0.4 s of fall, during which the ball gathers speed but is still
    // well above the ground.
    w.RunFrames(20);
    EXPECT_LT(ball->transform.localPosition.y, 5.0f);
    EXPECT_LT(rb->velocity().y, -3.0f);
    float y = ball->transform.localPosition.y;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(0, 20, 0), Vec3(0, -1, 0), hit));
    // The ray comes from above and meets the top of the ball, half a unit over its centre. This
    // shows that queries and the transform agree while a body is moving.
    EXPECT_NEAR(hit.point.y, y + 0.5f, 1e-4f);
    w.RunFor(4.0);
    // The ground's top is at 0.5 and the radius is 0.5, so the ball's centre comes to rest at 1.0.
    EXPECT_NEAR(ball->transform.localPosition.y, 1.0f, 0.02f);
    EXPECT_NEAR(glm::length(rb->velocity()), 0.0f, 0.05f);
    EXPECT_EQ(ballEars->heard, (Heard{"hit ground"}));
    EXPECT_EQ(groundEars->heard, (Heard{"hit ball"}));
    ASSERT_EQ(ballEars->hits.size(), 1u);
    const Collision& c = ballEars->hits[0];
    // The struck ground has no body, so this is null and a handler has to check it before use.
    EXPECT_EQ(c.rigidbody, nullptr);
    ASSERT_FALSE(c.contacts.empty());
    EXPECT_GT(c.contacts[0].normal.y, 0.9f) << "points from the ground to the ball";
    EXPECT_GT(c.relativeVelocity.y, 5.0f) << "the ground rises towards the falling ball";
    // Each side gets the contact from its own point of view: the normal points towards the
    // listener, so it is up for the ball and down for the ground.
    EXPECT_LT(groundEars->hits[0].contacts[0].normal.y, -0.9f);
}

TEST(Rigidbody, ContactsWithoutADynamicBodyAreReportedOnlyWhenAskedFor) {
    for (bool report : {false, true}) {
        PhysicsWorld w;
        // A fresh world is built for each setting, and the switch is set before any object exists,
        // so no contact is handled under the other setting.
        w.physics->reportKinematicContacts = report;
        auto* wallEars = MakeBox(w, "wall", {0, 0, 0})->AddComponent<Ears>();
        GameObject* door = MakeBox(w, "door", {3, 0, 0});
        Kinematic(door);
        w.RunFrames(1);
        // The half widths add up to 1.0, so centres 0.9 apart overlap by 0.1. The overlap has to
        // last for all three frames, since nothing may push the door out of it.
        door->transform.localPosition = Vec3(0.9f, 0, 0);
        w.RunFrames(3);
        EXPECT_EQ(wallEars->heard, report ? Heard{"hit door"} : Heard{}) << report;
        EXPECT_FLOAT_EQ(door->transform.localPosition.x, 0.9f) << "nothing pushes a kinematic body";
    }
}

TEST(Rigidbody, ACapsuleWithACenterOffsetRestsOnItsFeet) {
    PhysicsWorld w;
    MakeBox(w, "ground", {0, 0, 0}, Vec3(10, 1, 10));
    GameObject* hero = w.CreateObject("hero");
    hero->transform.localPosition = Vec3(1, 3, 0);
    auto* cap = hero->AddComponent<CapsuleCollider>();
    // The centre is raised by half the height, which puts the lowest point of the capsule at the
    // object's origin. At rest the origin is therefore level with the ground's top at 0.5.
    cap->center = Vec3(0, 1, 0);
    cap->height = 2.0f;
    cap->radius = 0.4f;
    auto* rb = hero->AddComponent<Rigidbody>();
    // A capsule standing on its round end would easily tip over. With rotation frozen it stays
    // upright, and the rotation check below can demand the identity.
    rb->constraints = kFreezeRotation;
    w.RunFor(3.0);
    EXPECT_NEAR(hero->transform.localPosition.y, 0.5f, 0.02f);
    EXPECT_NEAR(hero->transform.localPosition.x, 1.0f, 1e-3f);
    EXPECT_NEAR(glm::dot(hero->transform.localRotation, Quat(1, 0, 0, 0)), 1.0f, 1e-4f);
    EXPECT_NEAR(cap->bounds().min().y, 0.5f, 0.02f);
}

TEST(Rigidbody, KinematicBodiesFollowTheirTransformAndMovePosition) {
    PhysicsWorld w;
    GameObject* lift = MakeBox(w, "lift", {0, 0, 0}, Vec3(4, 1, 4));
    auto* rb = Kinematic(lift);
    GameObject* crate = MakeBox(w, "crate", {0, 1.0f, 0});
    crate->AddComponent<Rigidbody>();
    w.RunFor(1.0);
    float rest = crate->transform.localPosition.y;
    EXPECT_NEAR(rest, 1.0f, 0.02f);

    // Lifting the platform by its transform carries the crate up.
    for (int i = 0; i < 50; ++i) {
        lift->transform.localPosition.y += 0.02f;
        // One step for each small move makes the lift rise at 1 unit per second, so it pushes the
        // crate ahead of it. Fifty moves of 0.02 raise both by 1.0; a single jump of that size
        // would put the lift inside the crate.
        w.RunFrames(1);
    }
    EXPECT_NEAR(rb->position().y, 1.0f, 1e-4f);
    EXPECT_NEAR(crate->transform.localPosition.y, 2.0f, 0.05f);

    // The move is only requested here. The transform keeps its old value until the next step
    // carries it out, which the two checks around the frame show.
    rb->MovePosition(Vec3(0, 1.1f, 0));
    EXPECT_NEAR(lift->transform.localPosition.y, 1.0f, 1e-4f) << "moves at the step";
    w.RunFrames(1);
    EXPECT_NEAR(lift->transform.localPosition.y, 1.1f, 1e-4f);
    EXPECT_FALSE(rb->IsSleeping());
}

TEST(Rigidbody, AddedAtRunTimeMakesTheCollidersUnderItFallApart) {
    PhysicsWorld w;
    MakeBox(w, "ground", {0, 0, 0}, Vec3(20, 1, 20));
    GameObject* pineapple = w.CreateObject("pineapple");
    pineapple->transform.localPosition = Vec3(0, 4, 0);
    std::vector<GameObject*> parts;
    for (int i = 0; i < 3; ++i) {
        GameObject* part = w.CreateObject("part", pineapple);
        // The parts sit at x = -2, 0 and 2 and are 1 wide, so they fall side by side without
        // touching and each lands by itself.
        part->transform.localPosition = Vec3(i * 2.0f - 2.0f, 0, 0);
        part->AddComponent<BoxCollider>();
        parts.push_back(part);
    }
    w.RunFrames(20);
    for (GameObject* p : parts) {
        EXPECT_EQ(p->GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
        EXPECT_FLOAT_EQ(p->transform.position().y, 4.0f) << "static until given a body";
    }
    for (GameObject* p : parts) p->AddComponent<Rigidbody>();
    // No frame has been run since the bodies were added, so the colliders must switch from static
    // to their new body at once.
    EXPECT_EQ(parts[1]->GetComponent<BoxCollider>()->attachedRigidbody(), parts[1]->GetComponent<Rigidbody>());
    w.RunFor(3.0);
    // World positions are compared because the parts remain children of an object at height 4.
    // Their local heights end up near -3.
    for (GameObject* p : parts) EXPECT_NEAR(p->transform.position().y, 1.0f, 0.05f);
    EXPECT_FLOAT_EQ(pineapple->transform.localPosition.y, 4.0f) << "the parent stays";
    EXPECT_EQ(w.physics->bodyCount(), 3u);

    // Taking the body away leaves the part as a static collider where it lies.
    w.Destroy(parts[0]->GetComponent<Rigidbody>());
    w.RunFrames(1);
    EXPECT_EQ(parts[0]->GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
    // The small sphere reaches from 0.9 to 1.1 in height, clear of the ground's top at 0.5, so it
    // is the part's own collider that is found.
    EXPECT_TRUE(Physics::CheckSphere(parts[0]->transform.position(), 0.1f));
}

TEST(Rigidbody, ForcesAndVelocityChangesByMode) {
    struct Case {
        ForceMode mode;
        Vec3 push;
        float expectedVx;  // mass 2, one step of 0.02 s
    } cases[] = {
        {ForceMode::Impulse, {4, 0, 0}, 2.0f},
        {ForceMode::VelocityChange, {4, 0, 0}, 4.0f},
        {ForceMode::Force, {100, 0, 0}, 1.0f},
        {ForceMode::Acceleration, {100, 0, 0}, 2.0f},
    };
    // An impulse is divided by the mass: 4 / 2 = 2. A velocity change ignores it: 4. A force acts
    // for the step and is divided by the mass: 100 * 0.02 / 2 = 1. An acceleration acts for the
    // step only: 100 * 0.02 = 2.
    for (const auto& c : cases) {
        PhysicsWorld w;
        GameObject* o = MakeBall(w, "ball", {0, 0, 0});
        auto* rb = o->AddComponent<Rigidbody>();
        rb->mass = 2.0f;
        rb->useGravity = false;
        rb->AddForce(c.push, c.mode);
        w.RunFrames(1);
        EXPECT_NEAR(rb->velocity().x, c.expectedVx, 1e-4f) << static_cast<int>(c.mode);
        // A second frame without a new push must leave the velocity alone, so what was added is
        // used up by one step and not applied again.
        w.RunFrames(1);
        EXPECT_NEAR(rb->velocity().x, c.expectedVx, 1e-4f) << "one step only";
    }
}

TEST(Rigidbody, TeleportingTheTransformMovesTheBody) {
    PhysicsWorld w;
    GameObject* o = MakeBall(w, "ball", {0, 0, 0});
    auto* rb = o->AddComponent<Rigidbody>();
    rb->useGravity = false;
    rb->SetVelocity(Vec3(1, 0, 0));
    w.RunFrames(1);
    EXPECT_NEAR(o->transform.localPosition.x, 0.02f, 1e-5f);
    // Writing the transform replaces the simulated position before the next step, and the velocity
    // survives: 10 + 1 * 0.02 = 10.02.
    o->transform.localPosition = Vec3(10, 0, 0);
    w.RunFrames(1);
    EXPECT_NEAR(o->transform.localPosition.x, 10.02f, 1e-4f);
    EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-5f);

    // Queries between steps see a fast body where the step left it.
    rb->SetVelocity(Vec3(25, 0, 0));
    w.RunFrames(1);
    float x = o->transform.localPosition.x;
    EXPECT_NEAR(x, 10.52f, 1e-4f);
    RaycastHit hit;
    // The last step moved the ball by 25 * 0.02 = 0.5. A ray 0.45 beside its new centre just hits
    // it, whereas against the place before the step it would pass 0.95 away and miss.
    ASSERT_TRUE(Physics::Raycast(Vec3(x + 0.45f, 0, -5), Vec3(0, 0, 1), hit));
    EXPECT_EQ(hit.gameObject, o);
}

TEST(Rigidbody, TheSameSceneRunsTheSameWayTwice) {
    auto run = [] {
        PhysicsWorld w;
        MakeBox(w, "ground", {0, 0, 0}, Vec3(10, 1, 10));
        std::vector<GameObject*> balls;
        // The balls start 1.1 apart in height, more than their diameter, so none overlap at first.
        // The small sideways shifts make them knock each other about, which is where differences
        // between runs would grow.
        for (int i = 0; i < 6; ++i) {
            GameObject* b = MakeBall(w, "ball" + std::to_string(i), {i * 0.3f, 2.0f + i * 1.1f, i * 0.1f});
            b->AddComponent<Rigidbody>();
            balls.push_back(b);
        }
        auto* ears = balls[0]->AddComponent<Ears>();
        w.RunFor(2.0);
        std::vector<float> out;
        for (GameObject* b : balls)
            for (int k = 0; k < 3; ++k) out.push_back(b->transform.localPosition[k]);
        return std::make_pair(out, ears->heard);
    };
    // The floats are compared exactly, without a tolerance, since even a tiny difference would
    // mean that the simulation is not repeatable. Each call builds its own world, and the order of
    // events is compared as well.
    EXPECT_EQ(run(), run());
}

// ---------------------------------------------------------------- layers and overlaps

TEST(Layers, IgnoredLayersPassThroughEachOther) {
    PhysicsWorld w;
    auto* groundEars = MakeBox(w, "ground", {0, 0, 0}, Vec3(10, 1, 10), 9)->AddComponent<Ears>();
    GameObject* ghost = MakeBall(w, "ghost", {0, 2, 0});
    ghost->layer = 8;
    ghost->AddComponent<Rigidbody>();
    GameObject* ball = MakeBall(w, "ball", {3, 2, 0});
    ball->AddComponent<Rigidbody>();
    Physics::IgnoreLayerCollision(8, 9);
    // The layers are given in the opposite order here, so the setting has to be symmetric.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    w.RunFor(2.0);
    EXPECT_LT(ghost->transform.localPosition.y, -5.0f);
    EXPECT_NEAR(ball->transform.localPosition.y, 1.0f, 0.02f);
    EXPECT_EQ(groundEars->heard, (Heard{"hit ball"}));

    // Changing an object's layer at run time takes effect at the next step, even at rest.
    ball->layer = 8;
    // The ball is already lying still on the ground when its layer changes. The pair must be
    // judged anew, or it would stay resting on a ground that it should now fall through.
    w.RunFor(1.0);
    EXPECT_LT(ball->transform.localPosition.y, -1.0f);
}

TEST(Overlap, SphereFindsCollidersOnTheMaskInCreationOrder) {
    PhysicsWorld w;
    MakeBox(w, "b", {2, 0, 0});
    MakeBox(w, "far", {10, 0, 0});
    GameObject* enemy = MakeBall(w, "enemy", {0, 0, 1.2f});
    enemy->layer = 8;
    MakeBox(w, "zone", {-1.5f, 0, 0}, Vec3(1.0f), 0, true);
    GameObject* body = w.CreateObject("body");
    Kinematic(body);
    GameObject* arm = w.CreateObject("arm", body);
    arm->transform.localPosition = Vec3(0, 2.2f, 0);
    arm->AddComponent<SphereCollider>();
    GameObject* leg = w.CreateObject("leg", body);
    leg->transform.localPosition = Vec3(0, -5, 0);
    leg->AddComponent<SphereCollider>();

    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (Collider* c : cs) out.push_back(c->gameObject()->name);
        return out;
    };
    // The order is that of creation and not of distance: "b" starts 1.5 away yet comes before
    // "enemy" at 0.7. The arm reaches down to 2.2 - 0.5 = 1.7 and counts, while the leg of the
    // same body starts at 4.5 and does not.
    EXPECT_EQ(names(Physics::OverlapSphere(Vec3(0.0f), 2.0f)), (Heard{"b", "enemy", "zone", "arm"}));
    EXPECT_EQ(names(Physics::OverlapSphere(Vec3(0.0f), 2.0f, 1 << 8)), (Heard{"enemy"}));
    EXPECT_EQ(names(Physics::OverlapSphere(Vec3(0.0f), 2.0f, Physics::kAllLayers, QueryTriggerInteraction::Ignore)),
              (Heard{"b", "enemy", "arm"}));
    // The nearest surface is the enemy's at 1.2 - 0.5 = 0.7, so a radius of 0.5 falls short of
    // everything.
    EXPECT_EQ(names(Physics::OverlapSphere(Vec3(0.0f), 0.5f)), Heard{}) << "touching nothing";
    EXPECT_EQ(names(Physics::OverlapBox(Vec3(10, 0, 0), Vec3(0.6f))), (Heard{"far"}));
}

TEST(Colliders, FollowSizeScaleAndEnabling) {
    PhysicsWorld w;
    GameObject* o = MakeBox(w, "box", {0, 0, 5});
    auto* box = o->GetComponent<BoxCollider>();
    EXPECT_NEAR(box->bounds().extents.x, 0.5f, 1e-4f);
    // Size and scale multiply, and extents are half of the result: 2 * 1 / 2 = 1.0 along x and 1 *
    // 3 / 2 = 1.5 along z. The near face thus moves to 5 - 1.5 = 3.5.
    box->size = Vec3(2, 1, 1);
    o->transform.localScale = Vec3(1, 1, 3);
    w.RunFrames(1);
    EXPECT_NEAR(box->bounds().extents.x, 1.0f, 1e-4f);
    EXPECT_NEAR(box->bounds().extents.z, 1.5f, 1e-4f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(0.0f), Vec3(0, 0, 1), hit));
    EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);

    box->SetEnabled(false);
    // No frame lies between the switch and the query, so enabling and disabling act at once,
    // unlike a moved transform.
    EXPECT_FALSE(Physics::Raycast(Vec3(0.0f), Vec3(0, 0, 1), hit));
    box->SetEnabled(true);
    EXPECT_TRUE(Physics::Raycast(Vec3(0.0f), Vec3(0, 0, 1), hit));

    // Moved by its transform between steps: seen after the step, or at once after a sync.
    o->transform.localPosition = Vec3(0, 0, 20);
    // The box is still found at its old distance because no step has run. After the sync its face
    // is at 20 - 1.5 = 18.5.
    EXPECT_NEAR(Physics::RaycastAll(Vec3(0.0f), Vec3(0, 0, 1))[0].distance, 3.5f, 1e-3f);
    Physics::SyncTransforms();
    EXPECT_NEAR(Physics::RaycastAll(Vec3(0.0f), Vec3(0, 0, 1))[0].distance, 18.5f, 1e-3f);
}

TEST(Colliders, EnabledBeforeTheSystemExistsAreTakenIn) {
    TestWorld w(0.02f);
    MakeBox(w, "ground", {0, 0, 0}, Vec3(10, 1, 10));
    GameObject* ball = MakeBall(w, "ball", {0, 3, 0});
    ball->AddComponent<Rigidbody>();
    w.RunFrames(5);
    // A body in a world without the system stays where it was put, gravity or not.
    EXPECT_FLOAT_EQ(ball->transform.localPosition.y, 3.0f);
    auto* physics = w.AddSystem<PhysicsSystem>(w);
    // The counts are read before any frame, so adding the system must by itself collect the
    // colliders and bodies that already exist.
    EXPECT_EQ(physics->colliderCount(), 2u);
    EXPECT_EQ(physics->bodyCount(), 1u);
    w.RunFor(2.0);
    EXPECT_NEAR(ball->transform.localPosition.y, 1.0f, 0.02f);
}

// ---------------------------------------------------------------- colliders walked by code

// Monsters are colliders without a body that code walks about every step.
class WalkedZone : public ::testing::TestWithParam<const char*> {};

TEST_P(WalkedZone, MeetsABodyStandingStill) {
    PhysicsWorld w;
    MakeBox(w, "ground", {0, -0.5f, 0}, Vec3(40, 1, 40));
    GameObject* crate = MakeBall(w, "crate", {0, 0.5f, 0});
    auto* rb = crate->AddComponent<Rigidbody>();
    // Any parameter other than "kinematic" gives a dynamic body, so "sleeping" names the state
    // that it should reach during the wait below.
    rb->isKinematic = std::string(GetParam()) == "kinematic";
    auto* crateEars = crate->AddComponent<Ears>();
    GameObject* zone = MakeBox(w, "zone", {-6, 0.5f, 0}, Vec3(2.0f), 0, true);
    auto* zoneEars = zone->AddComponent<Ears>();
    w.RunFor(4.0);  // long enough for the dynamic crate to fall asleep on the ground
    crateEars->heard.clear();
    float enteredAt = 0.0f, leftAt = 0.0f;
    for (int i = 0; i < 60; ++i) {  // across the crate and out the other side
        zone->transform.localPosition.x += 0.2f;
        w.RunFrames(1);
        for (const std::string& h : zoneEars->heard) {
            // The whole log is read again after each step, so the value 0 serves as "not seen yet"
            // and keeps the first position. This works because neither crossing is expected at x =
            // 0.
            if (h == "enter crate" && enteredAt == 0.0f) enteredAt = zone->transform.localPosition.x;
            if (h == "exit crate" && leftAt == 0.0f) leftAt = zone->transform.localPosition.x;
        }
    }
    // They overlap while the centres are less than 1.5 apart; the exit comes as they part, not
    // when some larger box round the zone stops touching the crate.
    EXPECT_NEAR(enteredAt, -1.4f, 0.25f);
    EXPECT_NEAR(leftAt, 1.6f, 0.25f);
    // Keeps only the enters and exits that concern one partner. The stays depend on how many steps
    // the crossing takes and would only clutter the comparison.
    auto about = [](const Heard& heard, const std::string& name) {
        Heard out;
        for (const std::string& h : heard)
            if (h.ends_with(" " + name) && !h.starts_with("stay")) out.push_back(h);
        return out;
    };
    EXPECT_EQ(about(zoneEars->heard, "crate"), (Heard{"enter crate", "exit crate"}));
    EXPECT_EQ(about(crateEars->heard, "zone"), (Heard{"enter zone", "exit zone"}));
    EXPECT_NEAR(crate->transform.localPosition.x, 0.0f, 1e-3f) << "a trigger pushes nothing";
}

INSTANTIATE_TEST_SUITE_P(Bodies, WalkedZone, ::testing::Values("sleeping", "kinematic"));

TEST(WalkedColliders, AreFoundWhereTheyAreOnTheirLayerUntilTheyGo) {
    PhysicsWorld w;
    MakeBox(w, "wall", {0, 0, 10}, Vec3(4, 4, 1));
    GameObject* monster = MakeBox(w, "monster", {0, 0, 20}, Vec3(1.0f), 8);
    // Runs a frame after each shift, so the collider is really walked through the steps in between
    // instead of jumping to the end.
    auto walk = [&](float dz, int steps) {
        for (int i = 0; i < steps; ++i) {
            monster->transform.localPosition.z += dz;
            w.RunFrames(1);
        }
    };
    walk(-1.0f, 15);  // from behind the wall to in front of it, at z = 5
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(0.0f), Vec3(0, 0, 1), hit));
    EXPECT_EQ(hit.gameObject, monster);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast(Vec3(0.0f), Vec3(0, 0, 1), hit, Physics::kInfinity, ~(1 << 8)));
    EXPECT_EQ(hit.gameObject->name, "wall") << "a mask without its layer looks past it";
    EXPECT_EQ(Physics::RaycastAll(Vec3(0.0f), Vec3(0, 0, 1)).size(), 2u);
    ASSERT_TRUE(Physics::SphereCast(Vec3(0.0f), 0.25f, Vec3(0, 0, 1), hit));
    EXPECT_EQ(hit.gameObject, monster);
    EXPECT_EQ(Physics::OverlapSphere(Vec3(0, 0, 5), 1.0f).size(), 1u);
    // The starting point is checked as well, since a stale entry there would let queries find the
    // monster in two places.
    EXPECT_TRUE(Physics::OverlapSphere(Vec3(0, 0, 20), 1.0f).empty()) << "nothing left where it was";

    // A new layer holds from the next step, and the collider walks on.
    monster->layer = 9;
    // Two more steps bring the centre from 5 to 3 and the face to 2.5. The monster must now answer
    // to the mask of layer 9 and no longer to that of layer 8.
    walk(-1.0f, 2);
    ASSERT_TRUE(Physics::Raycast(Vec3(0.0f), Vec3(0, 0, 1), hit, Physics::kInfinity, 1 << 9));
    EXPECT_EQ(hit.gameObject, monster);
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
    EXPECT_FALSE(Physics::Raycast(Vec3(0.0f), Vec3(0, 0, 1), hit, Physics::kInfinity, 1 << 8));

    // Switched off and on again, then walked and destroyed: the wall is what a ray meets.
    auto* box = monster->GetComponent<BoxCollider>();
    box->SetEnabled(false);
    w.RunFrames(1);
    box->SetEnabled(true);
    walk(1.0f, 2);
    ASSERT_TRUE(Physics::Raycast(Vec3(0.0f), Vec3(0, 0, 1), hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    w.Destroy(monster);
    // A destroyed object is still seen by the step of the frame that removes it, so the ray is
    // cast after a second frame.
    w.RunFrames(2);
    ASSERT_TRUE(Physics::Raycast(Vec3(0.0f), Vec3(0, 0, 1), hit));
    EXPECT_EQ(hit.gameObject->name, "wall");
}

// A ray told what stops it passes through a walked crowd to the nearest that does, whatever
// order the crowd's tree is walked in; of two met at the same distance the older one counts.
TEST(WalkedColliders, ARayStopsAtTheNearestOfTheCrowdThatStopsIt) {
    PhysicsWorld w;
    MakeBox(w, "wall", {0, 0, 40}, Vec3(4, 4, 1));
    std::vector<GameObject*> crowd;
    for (int i = 0; i < 12; ++i)
        crowd.push_back(MakeBox(w, "m" + std::to_string(i), {0, 0, 4.0f + 3.0f * i}, Vec3(1.0f), 8));
    // Side by side, so a ray down the middle meets both faces at z = 49.5; "twinA" is older.
    crowd.push_back(MakeBox(w, "twinA", {0.3f, 0, 50}, Vec3(1.0f), 8));
    crowd.push_back(MakeBox(w, "twinB", {-0.3f, 0, 50}, Vec3(1.0f), 8));
    MakeBox(w, "farWall", {0, 0, 60}, Vec3(4, 4, 1));
    for (int step = 0; step < 3; ++step) {  // walked a little, into the movers' tree
        // Three rises of 0.01 lift the crowd by 0.03, which is also the height from which the rays
        // below are cast.
        for (GameObject* m : crowd) m->transform.localPosition.y += 0.01f;
        w.RunFrames(1);
    }
    // The set is copied into the returned function, so the test for stoppers stays usable after
    // the argument is gone.
    auto stopAt = [](std::set<std::string> names) {
        return [names](const GameObject& g) { return names.count(g.name) > 0; };
    };
    struct Case {
        std::set<std::string> stoppers;
        const char* expected;  // nullptr: nothing stops the ray
        float distance;
    } cases[] = {
        {{"m0", "m5", "m11"}, "m0", 3.5f},
        {{"m11", "m5", "m7"}, "m5", 18.5f},
        {{"wall", "m11"}, "m11", 36.5f},
        {{"wall", "twinA"}, "wall", 39.5f},
        {{"twinB", "twinA", "farWall"}, "twinA", 49.5f},
        {{"twinB", "farWall"}, "twinB", 49.5f},
        {{"farWall"}, "farWall", 59.5f},
        {{"nobody"}, nullptr, 0.0f},
    };
    // The face of m number i is at 3.5 + 3 * i, so m5 stops the ray at 18.5 and m11 at 36.5,
    // before the wall at 39.5. The twins tie at 49.5: twinA wins although twinB is listed first,
    // and twinB stops the ray only when twinA is not a stopper.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected ? c.expected : "nothing");
        RaycastHit hit;
        bool got = Physics::RaycastUntil(Vec3(0, 0.03f, 0), Vec3(0, 0, 1), stopAt(c.stoppers), hit);
        ASSERT_EQ(got, c.expected != nullptr);
        if (!got) continue;
        EXPECT_EQ(hit.gameObject->name, c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    }
}

// ---------------------------------------------------------------- character controller

TEST(CharacterController, SlidesAlongWallsAndStandsOnTheGround) {
    PhysicsWorld w;
    MakeBox(w, "ground", {0, -0.5f, 0}, Vec3(20, 1, 20));
    MakeBox(w, "wall", {0, 1, 3}, Vec3(20, 2, 1));
    GameObject* o = w.CreateObject("walker");
    // With a height of 2 the centre at 1.0 puts the feet exactly on the ground's top at 0. The
    // downward move below is therefore blocked in full and only marks the walker as grounded.
    o->transform.localPosition = Vec3(0, 1.0f, 0);
    auto* cc = o->AddComponent<CharacterController>();
    cc->radius = 0.5f;
    cc->height = 2.0f;

    uint32_t flags = cc->Move(Vec3(0, -1, 0));
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(o->transform.localPosition.y, 1.0f, 1e-3f) << "already on the ground";
    flags = cc->Move(Vec3(1, 0, 5));  // diagonally into the wall
    EXPECT_TRUE(flags & kCollidedSides);
    // The wall's face is at 3 - 0.5 = 2.5. Taking off the radius of 0.5 leaves 2.0, and the
    // controller also keeps its skin width away from the surface.
    EXPECT_NEAR(o->transform.localPosition.z, 2.0f - cc->skinWidth, 0.01f);
    EXPECT_NEAR(o->transform.localPosition.x, 1.0f, 0.05f) << "slid along the wall";
    // Grounded describes the latest Move. That one had no downward part, so the flag is false
    // although the walker has not left the ground.
    EXPECT_FALSE(cc->isGrounded());

    // Without anything below it, it falls freely.
    o->transform.localPosition = Vec3(30, 5, 0);
    // The ground ends at x = 10, so nothing lies below x = 30. Move must start from the transform
    // just written and not from its own last position: 5 - 1 = 4.
    cc->Move(Vec3(0, -1, 0));
    EXPECT_NEAR(o->transform.localPosition.y, 4.0f, 1e-4f);
    EXPECT_FALSE(cc->isGrounded());
}
