// The menu's ways into a level, through the driver as a script would take them: a locked gun
// or hero is never played without a paid video, and a stray gun number never reaches the
// profile.
#include <gtest/gtest.h>

#include "game_process.h"

using e2e::FreshDir;
using e2e::GameProcess;

TEST(ArmoryThroughTheDriver, ALockedGunOrHeroChosenInTheMenuIsNotPlayed) {
    auto dir = FreshDir("armory");
    GameProcess g({"--profile", dir.string(), "--seed", "3"});
    ASSERT_EQ(g.Send("wait scene Menu")["scene"], "Menu");
    g.Send("prefs set int score 2500");
    g.Send("call Menu_Manager.OnPress_Shop");
    g.Send("frames 2");
    // The rocket launcher's pack is bought for later, then the first hero's row plays at once.
    ASSERT_EQ(g.Send("click Menu_Manager.buyBulletsFromShop 4")["ok"], true);
    EXPECT_EQ(g.Send("prefs get int score")["value"], 500);
    ASSERT_EQ(g.Send("click PopSoundHandler.onPress_Okay")["ok"], true);
    g.Send("frames 2");
    ASSERT_EQ(g.Send("click Menu_Manager.PlayCharacterFromShop 0")["ok"], true);
    ASSERT_EQ(g.Send("wait scene NewGame 30")["scene"], "NewGame");
    g.Send("step 1");
    EXPECT_EQ(g.Send("get VardenWeaponManager.selectedWeapon")["value"], 0) << "the pistol, not the launcher";

    // A locked hero looked at on the hero screen, then the shop's Play button.
    ASSERT_EQ(g.Send("load Menu")["scene"], "Menu");
    g.Send("call Menu_Manager.SelectCharacter 5");
    g.Send("call Menu_Manager.OnPress_Shop");
    g.Send("frames 2");
    ASSERT_EQ(g.Send("click Menu_Manager.OnPress_PlayBtn_Shop 0")["ok"], true);
    ASSERT_EQ(g.Send("wait scene NewGame 30")["scene"], "NewGame");
    EXPECT_EQ(g.Send("get PlayerSelectionManager.playerNumber")["value"], 0) << "the owned hero";
    EXPECT_EQ(g.Send("quit")["ok"], true);
}

TEST(ArmoryThroughTheDriver, AStrayGunNumberWithAPaidVideoChangesNothing) {
    auto dir = FreshDir("armory-stray");
    GameProcess g({"--profile", dir.string(), "--seed", "3"});
    ASSERT_EQ(g.Send("wait scene Menu")["scene"], "Menu");
    g.Send("step 2");  // the first rewarded video loads
    g.Send("call Menu_Manager.Handler_RewardedBtnForGun 42");
    g.Send("step 8");
    EXPECT_EQ(g.Send("scene")["name"], "Menu");
    EXPECT_EQ(g.Send("prefs get int selectedWeapon")["value"], 0);
    EXPECT_EQ(g.Send("prefs get int gun42skin")["value"], 0);
    EXPECT_EQ(g.Send("quit")["ok"], true);
}
