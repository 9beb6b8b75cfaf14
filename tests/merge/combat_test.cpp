// Targets and damage: the nearest enemy, re-targeting after an enemy's death, deaths
// counted once, and the enemy-AI package's hits reaching the heroes.
#include <gtest/gtest.h>

#include <optional>

#include "merge_fixture.h"
#include "platform/enemy_ai/enemy_detection.h"
#include "platform/physics/collider.h"

using namespace merge_test;

TEST(MergeCombat, AnEnemysDeathRetargetsEveryHeroOneSecondAfterItsRemoval) {
    MergeWorld w;
    w.Returning(3);  // three enemies: two before the board's middle, one off to the left
    w.OpenMerge();
    ASSERT_TRUE(w.manager()->BuyHero());
    w.RunFrames(1);
    engine::Handle<MergerController> a(w.HeroOn(2)), b(w.HeroOn(1));
    ASSERT_TRUE(a && b);
    a->attackDistance = b->attackDistance = 100.0f;  // standing still keeps the distances as set up
    const auto foes = w.enemies();
    ASSERT_EQ(foes.size(), 3u);
    // The test waits for this enemy to vanish, so it is held by a handle. The objects of the other
    // two are fetched now, while the list of foes is still valid.
    engine::Handle<MergerAI> dying(foes[0]);
    GameObject* next = foes[1]->gameObject();
    GameObject* far = foes[2]->gameObject();

    // Hands out targets without starting the fight, so no blows disturb the setup.
    w.manager()->AssignNewTargetToPlayers();
    EXPECT_EQ(a->currentTarget.get(), dying->gameObject()) << "the first of two at one distance";
    EXPECT_EQ(b->currentTarget.get(), dying->gameObject());
    b->currentTarget = far;  // a hero whose target lives on is re-targeted too

    // Health is set directly, without a hit. The next frame has to notice it, remove the tag and
    // lower the count from 3 to 2, while the object itself stays for a moment longer.
    dying->currentHp = 0;
    w.RunFrames(1);
    EXPECT_TRUE(dying->isDead);
    EXPECT_EQ(dying->gameObject()->tag, "Untagged");
    EXPECT_EQ(w.manager()->enemiesCount, 2);
    ASSERT_TRUE(w.RunUntil(1.0, [&] { return !dying; }));
    const double removed = w.time().time;
    // The target handle empties by itself when the enemy is destroyed, and the hero stays without
    // a target until the manager assigns a new one.
    EXPECT_FALSE(a->currentTarget);

    ASSERT_TRUE(w.RunUntil(2.0, [&] { return a->currentTarget.get() != nullptr; }));
    // The delay is measured from the removal, not from the death, with one and a half frames of
    // tolerance.
    EXPECT_NEAR(w.time().time - removed, 1.0, 1.5 * w.frameSeconds());
    EXPECT_EQ(a->currentTarget.get(), next);
    EXPECT_EQ(b->currentTarget.get(), next) << "nearer than the one it had";
}

TEST(MergeCombat, ADeathIsCountedOnceAndHealthStopsOneHitBelowZero) {
    MergeWorld w;
    w.OpenMerge();
    ASSERT_TRUE(w.manager()->BuyHero());
    w.RunFrames(1);
    auto heroes = w.heroes();
    MergerAI* enemy = w.enemies()[0];
    enemy->currentHp = 15;
    for (MergerController* h : heroes) h->currentTarget = enemy->gameObject();
    // Three rounds by two heroes make six attacks, yet only 20 points are lost: 15 falls to -5 and
    // later hits are ignored. No frame runs in between, so the hit itself has to check the
    // remaining health.
    for (int round = 0; round < 3; ++round)
        for (MergerController* h : heroes) h->AttackEvent();
    EXPECT_EQ(enemy->currentHp, -5);
    w.RunFor(0.5);
    EXPECT_EQ(w.manager()->enemiesCount, 1);
    EXPECT_EQ(w.enemies().size(), 1u);

    MergerController* hero = heroes[0];
    hero->currentHP = 5;
    hero->GetDamage(10);
    // The first call takes 5 to -5; this second one must change nothing, and the hero must still
    // be counted out only once, from 2 to 1.
    hero->GetDamage(10);
    EXPECT_EQ(hero->currentHP, -5);
    w.RunFor(0.5);
    EXPECT_TRUE(hero->isDead);
    EXPECT_EQ(w.manager()->heroCount, 1);
}

TEST(MergeCombat, EnemiesHurtHeroesThroughTheirAgentsAndTurnToTheNextHeroAfterADeath) {
    MergeWorld w;
    w.OpenMerge();
    ASSERT_TRUE(w.manager()->BuyHero());
    w.RunFrames(1);
    engine::Handle<MergerController> first(w.HeroOn(2)), second(w.HeroOn(1));
    // One health point makes the first hit fatal, so the enemies soon have to look for another
    // hero.
    first->currentHP = 1;
    second->attackDistance = 100.0f;  // waits on its cell
    w.manager()->FightBattle();
    ASSERT_TRUE(w.RunUntil(30.0, [&] { return first->isDead; }));
    EXPECT_EQ(w.manager()->heroCount, 1);
    ASSERT_TRUE(w.RunUntil(1.5, [&] { return !first; }));
    // Lost health on the second hero proves that the enemies found it and reached it after the
    // first was removed.
    ASSERT_TRUE(w.RunUntil(20.0, [&] { return second->currentHP < second->initialHp; }));
    for (MergerAI* e : w.enemies()) {
        auto* sight = e->GetComponent<engine::EnemyDetection>();
        // An agent may have no target at this moment, which is allowed. If it has one, it must be
        // the only hero still alive.
        if (sight->currentTarget()) {
            EXPECT_EQ(sight->currentTarget(), second->gameObject());
        }
    }
}

// The search: physics sees colliders on the enemy layer within the radius, in the order they
// were created; a later one replaces the best only when strictly nearer.
TEST(MergeCombat, TheNearestEnemyWinsAndTheFirstListedWinsATie) {
    struct Case {
        const char* what;
        std::vector<Vec3> enemies;  // in creation order
        // Index into enemies, or empty when the hero should end up without a target.
        std::optional<size_t> chosen;
    };
    // The hero stands at the origin, so the distances can be read off the positions: 3 and 3 for
    // the ties, 4 against 3, and 11 and 12 beyond the radius of 10. The swapped tie rules out a
    // preference for one side.
    const Case cases[] = {
        {"a tie", {{-3, 0, 0}, {3, 0, 0}}, 0},
        {"a tie, the other way round", {{3, 0, 0}, {-3, 0, 0}}, 0},
        {"a later, nearer one", {{4, 0, 0}, {0, 0, -3}}, 1},
        {"none within the radius", {{11.0f, 0, 0}, {0, 0, -12}}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TestWorld w;
        w.AddSystem<engine::PhysicsSystem>(w);
        std::vector<GameObject*> made;
        for (const Vec3& at : c.enemies) {
            GameObject* e = w.CreateObject("Enemy");
            // Has to match the bit in the hero's enemyLayer mask below, 1 << 9.
            e->layer = 9;
            e->transform.SetPosition(at);
            e->AddComponent<engine::CapsuleCollider>();
            e->AddComponent<MergerAI>();
            made.push_back(e);
        }
        GameObject* bystander = w.CreateObject("NotAnEnemy");  // on the layer, but no unit
        bystander->layer = 9;
        // At distance 1 it is nearer than the enemies in the table, so a search that did not look
        // for a unit on the object would pick it.
        bystander->transform.SetPosition({0, 0, 1});
        bystander->AddComponent<engine::SphereCollider>();
        auto* hero = w.CreateObject("Hero")->AddComponent<MergerController>();
        hero->enemyLayer = 1 << 9;
        // Gives physics a frame with the new colliders before the search asks for them.
        w.RunFrames(1);
        // The last case depends on this default: with a larger radius its enemies would be found.
        EXPECT_FLOAT_EQ(hero->detectionRadius, 10.0f);
        hero->FindTarget();
        EXPECT_EQ(hero->currentTarget.get(), c.chosen ? made[*c.chosen] : nullptr);
    }
}
