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
    const int target = g.Send("get NPCSpawner.numberOfEnemies")["value"];
    bool won = false;
    for (int i = 0; i < 240 && !won; ++i) {
        g.Send("player aim enemy");
        g.Send("step 0.25");
        won = g.Send("get NPCSpawner.completed")["value"] == true;
    }
    ASSERT_TRUE(won) << "kills: " << g.Send("get NPCSpawner.killedEnemies").dump();
    const int kills = g.Send("prefs get int Kills")["value"];
    EXPECT_GE(kills, target);
    g.Send("step 6");  // the celebration, then the hand-over 4 s later
    EXPECT_EQ(g.Send("prefs get int levelPlayed")["value"], 1);
    g.Send("step 3");
    EXPECT_EQ(g.Send("prefs get int levelPlayed")["value"], 1) << "the repeated celebration counts once";
    EXPECT_EQ(g.Send("quit")["ok"], true);
}
