// A level played through the driver the way a player would: walk to the mission start, turn
// the camera to monsters and let auto-fire shoot.
#include <gtest/gtest.h>

#include "game_process.h"

using e2e::FreshDir;
using e2e::GameProcess;
using nlohmann::json;

TEST(LevelThroughTheDriver, AimingAloneWinsAKillLevelAndCountsItOnce) {
    auto dir = FreshDir("level");
    GameProcess g({"--profile", dir.string(), "--seed", "3"});
    ASSERT_EQ(g.Send("step 3")["scene"], "Menu");
    ASSERT_TRUE(g.Send("prefs set int selectedLevel 0")["ok"]);
    ASSERT_EQ(g.Send("load Game")["scene"], "Game");
    EXPECT_EQ(g.Send("get Time_Manager.timerText")["value"]["text"], "07:00 AM");
    json walk = g.Send("player goto MissionStart 40");
    ASSERT_EQ(walk["reached"], true) << walk.dump();
    // Read before the fight, so the kills are held against the goal the level started with.
    const int target = g.Send("get NPCSpawner.numberOfEnemies")["value"];
    bool won = false;
    // At most 240 steps of 0.25 s, a minute of game time, so a level that cannot be won fails
    // instead of hanging.
    for (int i = 0; i < 240 && !won; ++i) {
        // Aimed afresh before each step, because monsters move and the last target may be dead.
        g.Send("player aim enemy");
        g.Send("step 0.25");
        won = g.Send("get NPCSpawner.completed")["value"] == true;
    }
    ASSERT_TRUE(won) << "kills: " << g.Send("get NPCSpawner.killedEnemies").dump();
    const int kills = g.Send("prefs get int Kills")["value"];
    // Not an exact match: more monsters may fall in the same quarter second as the last one
    // needed.
    EXPECT_GE(kills, target);
    g.Send("step 6");  // the celebration, then the hand-over 4 s later
    EXPECT_EQ(g.Send("prefs get int levelPlayed")["value"], 1);
    g.Send("step 3");
    EXPECT_EQ(g.Send("prefs get int levelPlayed")["value"], 1) << "the repeated celebration counts once";
    EXPECT_EQ(g.Send("quit")["ok"], true);
}

TEST(LevelThroughTheDriver, FromTheWinToTheRewardPanelSomeCameraIsAlwaysOn) {
    auto dir = FreshDir("level-cameras");
    GameProcess g({"--profile", dir.string(), "--seed", "3"});
    ASSERT_EQ(g.Send("step 3")["scene"], "Menu");
    ASSERT_TRUE(g.Send("prefs set int selectedLevel 0")["ok"]);
    ASSERT_EQ(g.Send("load Game")["scene"], "Game");
    // Keeps the player alive through the fight, as a death would spoil the run to the win.
    ASSERT_TRUE(g.Send("set ThirdPersonController.health 1000000")["ok"]);
    ASSERT_EQ(g.Send("player goto MissionStart 40")["reached"], true);
    bool won = false;
    // Steps one frame at a time, unlike the test above, so the camera check starts right at the
    // frame of the win and no gap slips by.
    for (int i = 0; i < 2400 && !won; ++i) {
        g.Send("player aim enemy");
        g.Send("frames 1");
        won = g.Send("get NPCSpawner.completed")["value"] == true;
    }
    ASSERT_TRUE(won);
    int frames = 0;
    // Declared outside the loop because the count is checked afterwards: 1200 means the panel
    // never opened, and 200 or fewer means it opened too soon.
    for (; frames < 1200; ++frames) {
        // Tested before the cameras, so the frame that shows the panel is no longer held to the
        // rule.
        if (g.Send("get NPCSpawner.RewardProgress")["value"]["active"] == true) break;
        ASSERT_GE(g.Send("count Camera active")["count"].get<int>(), 1) << "frame " << frames << " after the win";
        g.Send("frames 1");
    }
    EXPECT_LT(frames, 1200) << "the reward panel never opened";
    EXPECT_GT(frames, 200) << "the slow motion and the celebration take their time";
    EXPECT_EQ(g.Send("quit")["ok"], true);
}
