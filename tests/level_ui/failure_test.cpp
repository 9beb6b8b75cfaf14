// The failure sequence through the driver: the player's death, the fail panel three seconds
// later, the paid revive and the restart.
#include <string>

#include "panels_fixture.h"

namespace panels_test {
namespace {

TEST_F(PanelsTest, DeathOpensTheFailPanelThreeSecondsLaterAndAPaidReviveBringsThePlayerBack) {
    StartAds();
    Do("prefs set int selectedLevel 4");
    LoadLevel();
    const float health = Do("player damage 130")["health"].get<float>();
    EXPECT_TRUE(Get("ThirdPersonController.isDead").get<bool>());
    EXPECT_TRUE(Get("GameManager.LevelFail").get<bool>());

    Do("step 2.9");
    EXPECT_FALSE(Shown("UI_Manager.failPanel"));
    EXPECT_EQ(EventCount("lvl_5_fail"), 0);
    Do("step 0.2");
    ASSERT_TRUE(Shown("UI_Manager.failPanel"));
    EXPECT_FALSE(Shown("UI_Manager.AimCanvas"));
    EXPECT_EQ(EventCount("lvl_5_fail"), 1);
    EXPECT_FALSE(Get("NPCSpawner.controls")[1]["active"].get<bool>());  // the panel hides the controls

    // An unpaid video changes nothing: the panel stays.
    Do("ads watch skip");
    Do("click UI_Manager.Handle_RevivePlayer");
    Do("step 2.5");
    EXPECT_TRUE(Shown("UI_Manager.failPanel"));
    EXPECT_EQ(Get("ThirdPersonController.health").get<float>(), health);

    Do("ads watch complete");
    Do("step 1");  // the next video loads
    Do("click UI_Manager.Handle_RevivePlayer");
    ASSERT_FALSE(Showing().is_null());
    EXPECT_EQ(Showing()["placement"], "Revive_RV");
    Do("step 2.2");
    EXPECT_EQ(Get("ThirdPersonController.health").get<float>(), health + 200.0f);
    EXPECT_FALSE(Get("ThirdPersonController.isDead").get<bool>());
    EXPECT_FALSE(Get("GameManager.LevelFail").get<bool>());
    EXPECT_FALSE(Shown("UI_Manager.failPanel"));
    EXPECT_TRUE(Get("NPCSpawner.controls")[1]["active"].get<bool>());
    EXPECT_FALSE(Shown("UI_Manager.AimCanvas"));  // the revive does not bring the aim back
    EXPECT_EQ(Scene(), "Game");
}

// However hard the killing blow, the paid revive leaves a live player with 200 health who walks
// again and whose next death opens the fail panel again.
TEST_F(PanelsTest, APaidReviveAfterAnyKillingBlowBringsBackAPlayerWhoWalksAndCanDieAgain) {
    StartAds();
    LoadLevel();
    for (const int overkill : {0, 30, 9900}) {
        SCOPED_TRACE("overkill " + std::to_string(overkill));
        const int blow = static_cast<int>(Get("ThirdPersonController.health").get<float>()) + overkill;
        EXPECT_EQ(Do("player damage " + std::to_string(blow))["health"].get<float>(), 0.0f);
        Do("player damage 50");  // a monster still hitting the body
        EXPECT_EQ(Get("ThirdPersonController.health").get<float>(), 0.0f);
        Do("step 3.1");
        ASSERT_TRUE(Shown("UI_Manager.failPanel"));

        Do("click UI_Manager.Handle_RevivePlayer");
        Do("step 2.2");
        EXPECT_EQ(Get("ThirdPersonController.health").get<float>(), 200.0f);
        EXPECT_FALSE(Get("ThirdPersonController.isDead").get<bool>());
        EXPECT_FALSE(Get("GameManager.LevelFail").get<bool>());
        EXPECT_FALSE(Shown("UI_Manager.failPanel"));
        const Json before = Do("player pos")["position"];
        Do("player move 0 1");
        Do("step 0.5");
        Do("player move 0 0");
        EXPECT_NE(Do("player pos")["position"], before) << "the stick moves the revived player";

        // The next death is a death like the first.
        Do("step 1");
        Do("player damage 200");
        EXPECT_TRUE(Get("ThirdPersonController.isDead").get<bool>());
        EXPECT_TRUE(Get("GameManager.LevelFail").get<bool>());
        Do("step 3.1");
        ASSERT_TRUE(Shown("UI_Manager.failPanel"));
        Do("step 1");  // the next video loads
        Do("click UI_Manager.Handle_RevivePlayer");
        Do("step 2.2");
        ASSERT_EQ(Get("ThirdPersonController.health").get<float>(), 200.0f);
        Do("step 1");
    }
}

TEST_F(PanelsTest, DecliningTheReviveReloadsTheSameLevelBehindTheLoadingScreen) {
    StartAds();
    Do("prefs set int selectedLevel 3");
    LoadLevel();
    Do("player damage 1000");
    Do("step 3.1");
    ASSERT_TRUE(Shown("UI_Manager.failPanel"));

    Do("click UI_Manager.Handler_Fail_NoThanks");
    EXPECT_TRUE(Shown("UI_Manager.LoadingPanel"));
    EXPECT_EQ(Do("scene")["loading"], true);
    Do("frames 2");
    EXPECT_EQ(TextOf("UI_Manager.loadingText").rfind("LOADING... ", 0), 0u);
    // A second tap lands on the loading screen; run directly, it starts nothing more.
    EXPECT_FALSE(Try("click UI_Manager.Handler_Fail_NoThanks")["ok"].get<bool>());
    Do("call UI_Manager.Handler_Fail_NoThanks");
    Do("step 1");
    EXPECT_EQ(Do("scene")["loading"], false);
    EXPECT_EQ(Scene(), "Game");
    EXPECT_EQ(PrefInt("selectedLevel"), 3);
    // A fresh level: a live player, no failure, no panel.
    EXPECT_FALSE(Get("ThirdPersonController.isDead").get<bool>());
    EXPECT_FALSE(Get("GameManager.LevelFail").get<bool>());
    EXPECT_FALSE(Shown("UI_Manager.failPanel"));
    EXPECT_FALSE(Shown("UI_Manager.LoadingPanel"));
}

// The level being left opens no pop-up while the next one loads, and a pop-up that stopped the
// clock cannot carry over: the new attempt plays at normal speed.
TEST_F(PanelsTest, AnOfferDueDuringTheReloadNeitherOpensNorFreezesTheNextAttempt) {
    StartAds();
    LoadLevel();
    Do("step 42.9");  // the countdown banner is up; its pop-up is due at 46
    ASSERT_TRUE(Shown("UI_Manager.timeAd"));
    Do("player damage 1000");
    Do("step 3.05");
    ASSERT_TRUE(Shown("UI_Manager.failPanel"));
    Do("click UI_Manager.Handler_Fail_NoThanks");
    Do("step 1");
    ASSERT_EQ(Do("scene")["loading"], false);
    EXPECT_EQ(Scene(), "Game");
    EXPECT_FALSE(Shown("UI_Manager.TrialpopUp"));
    EXPECT_FALSE(Shown("UI_Manager.SpecialOfferPanel"));
    const double at = Do("step 1")["time"].get<double>();
    EXPECT_NEAR(Do("step 1")["time"].get<double>() - at, 1.0, 0.05) << "the clock runs in the new attempt";
}

TEST_F(PanelsTest, AReviveWithinTheThreeSecondsOpensNoFailPanel) {
    StartAds();
    LoadLevel();
    Do("player damage 1000");
    Do("step 1");
    Do("call UI_Manager.SetReward");
    Do("step 2.5");
    EXPECT_FALSE(Shown("UI_Manager.failPanel"));
    EXPECT_EQ(EventCount("lvl_1_fail"), 0);
}

TEST_F(PanelsTest, WithoutTheAdManagerTheReviveButtonDoesNothingAndTheRestartStillWorks) {
    LoadLevel();
    Do("player damage 1000");
    Do("step 3.1");
    ASSERT_TRUE(Shown("UI_Manager.failPanel"));
    Do("click UI_Manager.Handle_RevivePlayer");
    Do("step 3");
    EXPECT_TRUE(Shown("UI_Manager.failPanel"));
    EXPECT_TRUE(Get("GameManager.LevelFail").get<bool>());
    Do("click UI_Manager.Handler_Fail_NoThanks");
    Do("step 1");
    EXPECT_FALSE(Shown("UI_Manager.failPanel"));
    EXPECT_FALSE(Get("GameManager.LevelFail").get<bool>());
}

}  // namespace
}  // namespace panels_test
