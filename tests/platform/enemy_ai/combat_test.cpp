/*
 * Plays whole fights in a small level to check how a monster notices a player, chases, hits and
 * loses interest. Each test places a player and monsters, steps frames until a condition holds or
 * time runs out, and then reads the state of the monster's detection, behaviours and agent beside
 * the hits the player has recorded. Positions and facings are picked so that one thing at a time
 * decides the outcome, which makes the numbers part of the test.
 */
#include <gtest/gtest.h>

#include "level_fixture.h"

using namespace enemy_testing;

TEST(EnemyAgent, DetectsChasesAndHitsThePlayerUntilThePlayerDies) {
    LevelWorld w;
    // At z = 12 both stand clear of the block, which reaches only to z = 3.
    TestPlayer* player = w.AddPlayer({10, 0, 12});
    Monster m = w.AddMonster({-10, 0, 12}, 90.0f);  // facing the player, 20 m away
    w.RunFrames(1);
    EXPECT_TRUE(m.detection->searching());

    ASSERT_TRUE(w.RunUntil(1.0, [&] { return !m.detection->searching(); })) << "seen within a look or two";
    EXPECT_EQ(m.detection->currentTarget(), player->gameObject());

    ASSERT_TRUE(w.RunUntil(10.0, [&] { return !player->hits.empty(); }));
    // The wait ends on the first frame with a hit recorded, so the two still stand about where
    // they were when it landed.
    EXPECT_LE(Flat(m.object->transform.position(), player->transform().position()),
              m.behaviours->attackDistance + m.behaviours->hitReach);
    EXPECT_TRUE(m.animator->IsInState("Attack")) << "the hit came from the attack clip's event";
    const DamageInfo& hit = player->hits.front();
    EXPECT_EQ(hit.amount, 25);
    EXPECT_EQ(hit.attacker, m.object);
    EXPECT_EQ(hit.attackerKind, TargetKind::AI);

    ASSERT_TRUE(w.RunUntil(10.0, [&] { return player->IsDead(); }));
    // 100 health at 25 a hit takes exactly four.
    EXPECT_EQ(player->hits.size(), 4u);
    // Hits land on frames, so a gap may fall short of the one-second cool-down by up to a frame;
    // the tiny extra absorbs rounding.
    for (size_t i = 1; i < player->hitTimes.size(); ++i)
        EXPECT_GE(player->hitTimes[i] - player->hitTimes[i - 1], 1.0 - w.frameSeconds() - 1e-6)
            << "one hit per cool-down";

    w.RunFor(3.0);
    EXPECT_EQ(player->hits.size(), 4u) << "a dead player is left alone";
    EXPECT_EQ(m.behaviours->hitsLanded(), 4);
    EXPECT_TRUE(m.detection->searching());
    EXPECT_EQ(m.detection->currentTarget(), nullptr);
}

TEST(EnemyAgent, ChasesRoundTheBlockOnceThePlayerIsSeen) {
    LevelWorld w;
    // About 39 degrees off the monster's facing, within the 60 it sees to either side, and with
    // nothing on the line.
    TestPlayer* player = w.AddPlayer({-2, 0, 10});
    Monster m = w.AddMonster({-10, 0, 0}, 0.0f);
    ASSERT_TRUE(w.RunUntil(1.0, [&] { return !m.detection->searching(); }));
    player->transform().SetPosition({10, 0, 0});  // runs behind the block
    Physics::SyncTransforms();
    ASSERT_TRUE(w.RunUntil(15.0, [&] { return !player->hits.empty(); })) << "kept chasing from memory";
    // The block's far face is at x = 3, so the monster must have come round it to land the hit.
    EXPECT_GT(m.object->transform.position().x, 3.0f);
}

TEST(EnemyAgent, SightNeedsRangeViewAndAClearLine) {
    LevelWorld w;
    TestPlayer* player = w.AddPlayer({10, 0, 0});
    // Each of the three fails on one condition: this one has the player 20 m straight ahead, but
    // the block is between them.
    Monster behindBlock = w.AddMonster({-10, 0, 0}, 90.0f);
    Monster facingAway = w.AddMonster({10, 0, 8}, 0.0f);  // the player lies behind it
    // The player is about 12 degrees off its facing with a clear line, but some 33 m away, beyond
    // the radius of 20 set below.
    Monster tooFar = w.AddMonster({-18, 0, -18}, 45.0f);
    tooFar.detection->detectionRadius = 20.0f;
    w.RunFor(2.0);
    EXPECT_TRUE(behindBlock.detection->searching());
    EXPECT_TRUE(facingAway.detection->searching());
    EXPECT_TRUE(tooFar.detection->searching());

    // A shot from the player turns the one facing away on it at once.
    facingAway.agent->Damage(10, TargetKind::Player, player->gameObject(), 100.0f, false);
    // No frame has run since the shot, so the damage call itself must have set the target.
    EXPECT_EQ(facingAway.detection->currentTarget(), player->gameObject());
    EXPECT_EQ(facingAway.agent->health, 90);

    // Now 45 degrees off the facing of the monster that was blocked, and the line passes the
    // block's corner.
    player->transform().SetPosition({-2, 0, 8});  // out from behind the block, in view
    Physics::SyncTransforms();
    EXPECT_TRUE(w.RunUntil(1.0, [&] { return !behindBlock.detection->searching(); }));
}

// What stands on the line decides: something that can be hurt (another monster, or its head)
// is looked past, a thing on the same layer that cannot be hurt hides the player.
TEST(EnemyAgent, OtherCreaturesDoNotHideThePlayerAndOtherThingsDo) {
    struct Case {
        const char* inTheWay;
        bool seen;
    } cases[] = {{"monster", true}, {"crate", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inTheWay);
        LevelWorld w;
        TestPlayer* player = w.AddPlayer({10, 0, 12});
        Monster watcher = w.AddMonster({-10, 0, 12}, 90.0f);
        if (std::string(c.inTheWay) == "monster") {
            Monster other = w.AddMonster({0, 0, 12}, 270.0f);  // facing away from the player
            // Keeps it standing on the line instead of walking off and clearing the view by
            // itself.
            other.nav->isStopped = true;
        } else {
            GameObject* crate = w.CreateObject("Crate");
            // The layer AddMonster gives the monsters, so the layer cannot be what tells the two
            // cases apart.
            crate->layer = 9;
            crate->transform.SetPosition({0, 1.5f, 12});
            crate->AddComponent<BoxCollider>()->size = Vec3(1, 3, 1);
        }
        // In the crate case the wait has to run its full two seconds and come back false.
        EXPECT_EQ(w.RunUntil(2.0, [&] { return !watcher.detection->searching(); }), c.seen);
        if (c.seen) {
            EXPECT_EQ(watcher.detection->currentTarget(), player->gameObject());
        }
    }
}

TEST(EnemyAgent, ADisabledAgentStandsStillAndStillTakesDamage) {
    LevelWorld w;
    TestPlayer* player = w.AddPlayer({5, 0, 12});
    Monster m = w.AddMonster({-10, 0, 12}, 90.0f);
    // The player is 15 m straight ahead in the open, so an enabled agent would go for him.
    m.agent->SetEnabled(false);  // a merge enemy before the battle
    const Vec3 start = m.object->transform.position();
    w.RunFor(2.0);
    EXPECT_LT(Flat(m.object->transform.position(), start), 0.01f);
    EXPECT_TRUE(player->hits.empty());
    m.agent->Damage(30);
    EXPECT_EQ(m.agent->health, 70);

    m.agent->SetEnabled(true);  // the battle starts
    EXPECT_TRUE(w.RunUntil(10.0, [&] { return !player->hits.empty(); }));
}
