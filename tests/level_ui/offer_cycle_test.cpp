// The offer cycle through the driver: countdown banner, the alternating pop-ups, the decline's
// interstitial, and the clock that a pop-up stops for every pending timer.
#include <string>

#include "panels_fixture.h"

namespace panels_test {
namespace {

TEST_F(PanelsTest, FreshProfileOpensTheTrialFirstThenTheSpecialOfferAndDecliningPlaysTheTimedAd) {
    StartAds();
    LoadLevel();
    EXPECT_EQ(EventCount("lvl_1_start"), 1);

    Do("step 39.9");
    EXPECT_FALSE(Shown("UI_Manager.timeAd"));
    Do("step 0.2");
    ASSERT_TRUE(Shown("UI_Manager.timeAd"));
    EXPECT_EQ(TextOf("UI_Manager.timeAdText"), "TrialPopUp in 05 seconds");
    for (int left = 4; left >= 0; --left) {
        Do("step 1");
        EXPECT_EQ(TextOf("UI_Manager.timeAdText"), "TrialPopUp in 0" + std::to_string(left) + " seconds");
        EXPECT_FALSE(Shown("UI_Manager.TrialpopUp"));
    }
    Do("step 1");
    ASSERT_TRUE(Shown("UI_Manager.TrialpopUp"));
    EXPECT_FALSE(Shown("UI_Manager.SpecialOfferPanel"));
    EXPECT_EQ(Get("UI_Manager.timer"), 5);
    EXPECT_EQ(PrefInt("SpecialOfferPanel"), 1);
    EXPECT_TRUE(HasButton("TrialpopUpHandler.onPress_TrialpopUpGuns"));

    // The trial stops the clock until the player chooses.
    const double frozenAt = Do("step 5")["time"].get<double>();
    EXPECT_EQ(Do("step 5")["time"].get<double>(), frozenAt);
    EXPECT_TRUE(Shown("UI_Manager.TrialpopUp"));

    Do("click TrialpopUpHandler.onPress_NoThanks");
    EXPECT_FALSE(Shown("UI_Manager.TrialpopUp"));
    EXPECT_FALSE(Shown("UI_Manager.timeAd"));
    Do("step 1.1");
    ASSERT_FALSE(Showing().is_null());
    EXPECT_EQ(Showing()["placement"], "Timed_Ad");
    Do("step 3");
    EXPECT_TRUE(Showing().is_null());

    // The next cycle, counted from the decline, opens the other pop-up.
    Do("step " + std::to_string(kOfferInterval + 6.0f - 4.1f - 0.2f));
    EXPECT_FALSE(Shown("UI_Manager.SpecialOfferPanel"));
    Do("step 0.4");
    ASSERT_TRUE(Shown("UI_Manager.SpecialOfferPanel"));
    EXPECT_FALSE(Shown("UI_Manager.TrialpopUp"));
    EXPECT_EQ(PrefInt("SpecialOfferPanel"), 0);
    const double offerFrozenAt = Do("step 2")["time"].get<double>();
    EXPECT_EQ(Do("step 2")["time"].get<double>(), offerFrozenAt);
}

TEST_F(PanelsTest, OnceTheLevelIsWonDecliningPlaysNoAdAndOnlyTheSpecialOfferStopsTheClock) {
    StartAds();
    LoadLevel();
    Do("prefs set int SpecialOfferPanel 1");  // the special offer comes first this time
    Do("set NPCSpawner.completed true");
    Do("step " + std::to_string(kOfferInterval + 6.1f));
    ASSERT_TRUE(Shown("UI_Manager.SpecialOfferPanel"));
    const double frozenAt = Do("step 1")["time"].get<double>();
    EXPECT_EQ(Do("step 1")["time"].get<double>(), frozenAt);

    Do("click SpecialOffer.onPress_NoThanks");
    Do("step 1.5");
    EXPECT_TRUE(Showing().is_null());
    EXPECT_FALSE(Shown("UI_Manager.SpecialOfferPanel"));

    // The trial after the win leaves the clock running.
    Do("step " + std::to_string(kOfferInterval + 6.0f - 1.5f + 0.1f));
    ASSERT_TRUE(Shown("UI_Manager.TrialpopUp"));
    const double runningAt = Do("step 1")["time"].get<double>();
    EXPECT_GT(Do("step 1")["time"].get<double>(), runningAt + 0.9);
    Do("click TrialpopUpHandler.onPress_NoThanks");
    Do("step 1.5");
    EXPECT_TRUE(Showing().is_null());
}

TEST_F(PanelsTest, APopUpThatStopsTheClockHoldsTheFailTimerAndTheBoostCountdown) {
    StartAds();
    LoadLevel();
    // The boost starts half a second into the level, so its steps fall between the cycle's.
    Do("step 0.5");
    Do("call PowerUps.ResultOfGainSpeed");
    EXPECT_EQ(TextOf("PowerUps.speedText"), "60");

    // Dying 1.5 s before the pop-up: the fail panel is due 1.5 s after it.
    Do("step " + std::to_string(kOfferInterval + 4.0f));
    Do("player damage 1000");
    Do("step 1.6");
    ASSERT_TRUE(Shown("UI_Manager.TrialpopUp"));
    EXPECT_EQ(TextOf("PowerUps.speedText"), "15");

    Do("step 10");
    EXPECT_FALSE(Shown("UI_Manager.failPanel"));
    EXPECT_EQ(TextOf("PowerUps.speedText"), "15");
    EXPECT_TRUE(Shown("UI_Manager.timeAd"));  // no new countdown starts while frozen
    EXPECT_EQ(TextOf("UI_Manager.timeAdText"), "TrialPopUp in 00 seconds");

    Do("click TrialpopUpHandler.onPress_NoThanks");
    Do("step 1.4");
    EXPECT_FALSE(Shown("UI_Manager.failPanel"));
    Do("step 0.2");
    EXPECT_TRUE(Shown("UI_Manager.failPanel"));
    EXPECT_EQ(TextOf("PowerUps.speedText"), "13");
}

TEST_F(PanelsTest, TheSettingsButtonOpensTheLevelsPausePanelAndStopsTheClock) {
    StartAds();
    LoadLevel();
    Do("click UI_Manager.OpenSettings");
    EXPECT_EQ(Do("count SettingsController")["count"], 1);
    const double frozenAt = Do("step 1")["time"].get<double>();
    EXPECT_EQ(Do("step 1")["time"].get<double>(), frozenAt);
    Do("click SettingsController.Handle_CloseBtn");
    Do("step 0.1");
    EXPECT_EQ(Do("count SettingsController")["count"], 0);
    EXPECT_GT(Do("step 1")["time"].get<double>(), frozenAt + 0.9);

    // Its Home goes through the panels' loading screen, by the panels' registered name.
    Do("click UI_Manager.OpenSettings");
    Do("click SettingsController.GoToHome");
    EXPECT_TRUE(Shown("UI_Manager.LoadingPanel"));
    Do("wait scene Menu");
    EXPECT_EQ(PrefInt("selectedLevel"), 0);
}

}  // namespace
}  // namespace panels_test
