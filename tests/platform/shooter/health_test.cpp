/*
 * Follows the player's health down to death and back up, and checks when a melee fighter starts
 * and stops attacking. Deaths are counted twice over, by a component bound by name and by a plain
 * listener, so both kinds of subscriber must agree. The fighter's own attack count is held against
 * the health the player lost. Each test builds its world and player and runs frames before it
 * measures, which gives the components time to start.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/rigidbody.h"
#include "platform/shooter/simple_melee_ai.h"
#include "shooter_fixture.h"

using namespace shooter_testing;

namespace {

// Stands for a panel whose handler the scene binds to the player's death.
class DeathWatcher : public Component {
    COMPONENT(DeathWatcher)
public:
    // A count and not a flag, so a second call for the same death would show.
    int calls = 0;
    void OnPlayerDied() { ++calls; }
};

// Bind is given this same string below, so the two must match.
REFLECT(DeathWatcher) { r.Op("OnPlayerDied", &DeathWatcher::OnPlayerDied); }

DamageInfo Hit(int amount) {
    DamageInfo i;
    i.amount = amount;
    i.attackerKind = TargetKind::AI;
    return i;
}

}  // namespace

TEST(ThirdPersonController, DiesOnceAtZeroHealthAndAddedHealthRevives) {
    ShooterWorld w;
    w.BuildPlayer();
    auto* watcher = w.CreateObject("FailPanel")->AddComponent<DeathWatcher>();
    w.controller->onDeath.Bind(watcher, "OnPlayerDied");
    int listened = 0;
    w.controller->onDeath.AddListener([&] { ++listened; });
    w.RunFrames(1);

    // 100 - 60 leaves 40, so the next blow of 45 overshoots by 5 and would give -5 without the
    // stop at 0.
    w.controller->ReceiveDamage(Hit(60));
    EXPECT_FLOAT_EQ(w.controller->health, 40.0f);
    EXPECT_FALSE(w.controller->IsDead());
    w.controller->ReceiveDamage(Hit(45));
    EXPECT_TRUE(w.controller->IsDead());
    EXPECT_FLOAT_EQ(w.controller->health, 0.0f) << "death stops at 0, however hard the blow";
    w.controller->ReceiveDamage(Hit(45));
    EXPECT_FLOAT_EQ(w.controller->health, 0.0f) << "no more damage once dead";
    EXPECT_EQ(watcher->calls, 1);
    EXPECT_EQ(listened, 1);

    w.controller->AddHealth(200.0f);
    EXPECT_FLOAT_EQ(w.controller->health, 200.0f) << "not capped: a revive or boost may exceed the maximum";
    EXPECT_FALSE(w.controller->IsDead());
    w.controller->ReceiveDamage(Hit(1000));
    EXPECT_EQ(watcher->calls, 2) << "a second death after the revive";

    // The player is dead at 0 here, so an accepted amount would show in both checks. NAN compares
    // false with everything, so a plain "below zero" test would let it through.
    for (float bad : {-10.0f, NAN, INFINITY}) {
        w.controller->AddHealth(bad);
        EXPECT_FLOAT_EQ(w.controller->health, 0.0f);
        EXPECT_TRUE(w.controller->IsDead());
    }
    EXPECT_TRUE(w.log.Contains("AddHealth refused"));

    // The driver and buttons reach it by name.
    OpResult r = Reflection::Call("ThirdPersonController", "AddHealth", w.controller, Value(50.0f));
    EXPECT_TRUE(r.ok);
    EXPECT_FLOAT_EQ(w.controller->health, 50.0f);
}

TEST(ThirdPersonController, CarriesAKinematicBodyTheGameCanSwitch) {
    ShooterWorld w;
    w.BuildPlayer();
    w.RunFrames(1);
    Rigidbody* body = w.controller->body();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isKinematic);
    EXPECT_NE(w.player->GetComponent<Collider>(), nullptr);
}

TEST(SimpleMeleeAI, AnAggressiveOneAttacksOnSightAnOtherOnlyOnceHurt) {
    for (bool aggressive : {true, false}) {
        SCOPED_TRACE(aggressive ? "aggressive" : "calm");
        ShooterWorld w;
        w.BuildPlayer();
        GameObject* o = w.CreateObject("Civilian");
        o->transform.localPosition = Vec3(0, 0, 6);
        auto* ai = o->AddComponent<SimpleMeleeAI>();
        ai->aggressive = aggressive;
        ai->damage = 10;
        ai->attackInterval = 1.0f;
        w.RunFor(4.0);
        if (aggressive) {
            EXPECT_TRUE(ai->provoked);
            EXPECT_LE(glm::distance(o->transform.position(), w.player->transform.position()), ai->attackRange);
            EXPECT_GE(ai->attacks, 2);
            // Ties the loss to the count: after 2 attacks, 100 - 10 x 2 = 80 must be left.
            EXPECT_FLOAT_EQ(w.controller->health, 100.0f - 10.0f * ai->attacks);
        } else {
            EXPECT_EQ(ai->attacks, 0);
            EXPECT_EQ(o->transform.position(), Vec3(0, 0, 6)) << "stands where it was";
            ai->ReceiveDamage(Hit(5));
            w.RunFor(4.0);
            EXPECT_GE(ai->attacks, 1) << "hurt, it fights back";
        }
        ai->ReceiveDamage(Hit(1000));
        // Taken after the killing blow, so that only attacks made by a dead fighter can change it.
        const int attacks = ai->attacks;
        w.RunFor(3.0);
        EXPECT_EQ(ai->attacks, attacks) << "a dead fighter stops";
    }
}
