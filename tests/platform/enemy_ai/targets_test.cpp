/*
 * Covers how monsters choose and change targets and how a director shares out their work. Single
 * monsters are tested for standing off the navigation mesh and for finding a new target when the
 * old one dies. A crowd then shows that sight rays keep to a budget per frame, and the director
 * alone is asked how often an agent at a given distance should think.
 */
#include <gtest/gtest.h>

#include "level_fixture.h"
#include "platform/enemy_ai/enemy_ai_director.h"

using namespace enemy_testing;

TEST(EnemyAgent, AnAgentOffTheMeshReportsIt) {
    LevelWorld w;
    w.AddPlayer({0, 0, 12});
    // The ground ends at 20, so this one stands far outside the mesh.
    Monster off = w.AddMonster({200, 0, 200});
    Monster on = w.AddMonster({-10, 0, 12}, 90.0f);
    EXPECT_FALSE(off.nav->isOnNavMesh()) << "known on the frame it was made";
    EXPECT_FALSE(off.agent->isOnNavMesh());
    EXPECT_TRUE(on.agent->isOnNavMesh());
    // The player is about 274 m away, so both ranges are raised well above that.
    off.detection->detectionRadius = 1000.0f;
    off.detection->chaseDistance = 1000.0f;
    w.RunFor(1.0);  // it sees the player but has nowhere to walk
    EXPECT_FALSE(off.behaviours->chasing());
    EXPECT_TRUE(on.behaviours->chasing());
}

TEST(EnemyAgent, RetargetFindsANewTargetAfterTheOldOneDies) {
    LevelWorld w(false);
    // With the monster at x = -8 this hero is 4 m away and the other 16 m.
    TestPlayer* nearHero = w.AddPlayer({-4, 0, 0}, "Hero");
    TestPlayer* farHero = w.AddPlayer({8, 0, 0}, "Hero");
    w.AddPlayer({-9, 0, 0});  // the player, nearer still, is no business of a hero hunter
    Monster m = w.AddMonster({-8, 0, 0}, 90.0f, "Hero");
    ASSERT_TRUE(w.RunUntil(1.0, [&] { return !m.detection->searching(); }));
    EXPECT_EQ(m.detection->currentTarget(), nearHero->gameObject());

    // Set directly, without a hit, so nothing tells the monster; Retarget has to notice by itself.
    nearHero->health = 0;
    m.behaviours->Retarget();
    EXPECT_EQ(m.detection->currentTarget(), farHero->gameObject()) << "at once, not on a later look";
    ASSERT_TRUE(w.RunUntil(10.0, [&] { return !farHero->hits.empty(); }));

    farHero->health = 0;
    w.Destroy(farHero->gameObject());
    // Lets the destruction go through before the monster looks again; what remains is a dead hero
    // and a player with the wrong tag.
    w.RunFrames(1);
    m.behaviours->Retarget();
    EXPECT_TRUE(m.detection->searching()) << "nobody left to fight";
}

TEST(EnemyAgent, LineOfSightRaysAreSpreadOverFrames) {
    LevelWorld w(false);
    w.AddPlayer({0, 0, 0});
    auto* director = EnemyAIDirector::Of(w);
    director->lineOfSightRaysPerFrame = 5;
    std::vector<Monster> crowd;
    for (int i = 0; i < 40; ++i) {
        float a = 6.2831853f * i / 40.0f;
        // A ring of 12 m around the player, one monster every 9 degrees.
        crowd.push_back(w.AddMonster({12 * std::cos(a), 0, 12 * std::sin(a)}));
        // Seeing all round makes their facing irrelevant, so the ray budget is what sets the pace.
        crowd.back().detection->fieldOfView = 360.0f;
    }
    int mostRays = 0, frames = 0;
    auto seen = [&] {
        int n = 0;
        for (const Monster& m : crowd) n += !m.detection->searching();
        return n;
    };
    // The frame limit ends the loop if some never see the player, and the check after it then
    // fails.
    while (seen() < 40 && frames < 120) {
        w.RunFrames(1);
        ++frames;
        mostRays = std::max(mostRays, director->raysUsedThisFrame());
    }
    EXPECT_EQ(seen(), 40);
    EXPECT_LE(mostRays, 5);
    EXPECT_GE(frames, 8) << "40 looks at 5 a frame cannot finish sooner";
}

TEST(EnemyAIDirector, FarAgentsThinkLessOften) {
    testing_support::TestWorld w;
    EnemyAIDirector* d = EnemyAIDirector::Of(w);
    EXPECT_EQ(EnemyAIDirector::Of(w), d) << "one per world";
    // 45 still counts as the middle band and 46 as the far one. A distance that is not a number
    // gets the most frequent thinking, an infinite one the rarest.
    const std::pair<float, int> cases[] = {{0.0f, 1},  {20.0f, 1}, {30.0f, 2},   {45.0f, 2},
                                           {46.0f, 4}, {NAN, 1},   {INFINITY, 4}};
    for (auto [distance, frames] : cases) EXPECT_EQ(d->ThinkFrames(distance), frames) << distance;
}
