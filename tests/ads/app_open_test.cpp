#include <gtest/gtest.h>

#include "ads/app_open_ad_manager.h"
#include "ads_fixture.h"

namespace ads_test {
namespace {

using engine::sdk::AppOpenTier;

class AppOpenAds : public AdsFixture {
protected:
    AppOpenAdManager& manager() { return AppOpenAdManager::Instance(); }
    void Fill(bool high, bool medium, bool low) {
        services->appOpen().SetFill(AppOpenTier::High, high);
        services->appOpen().SetFill(AppOpenTier::Medium, medium);
        services->appOpen().SetFill(AppOpenTier::Low, low);
    }
    void ExpectTier(bool high, bool medium, bool low) {
        EXPECT_EQ(manager().High_Ecpm, high);
        EXPECT_EQ(manager().Medium_Ecpm, medium);
        EXPECT_EQ(manager().Low_Ecpm, low);
    }
};

TEST_F(AppOpenAds, AFreshLaunchWithNoFillFallsThroughEveryTierThenStartsAgainAtHigh) {
    Fill(false, false, false);
    manager().ShowAdIfAvailable();
    world.RunFor(2.0);

    EXPECT_EQ(events(), (std::vector<std::string>{"AppOpeb_High_Ecpm_Fail", "AppOpeb_Medium_Ecpm_Fail",
                                                  "AppOpeb_Low_Ecpm_Fail"}));
    ExpectTier(true, false, false);
    EXPECT_FALSE(manager().ad);
    EXPECT_FALSE(Constant::isAppOpenAddLoaded);
    EXPECT_EQ(LinesWith("ZK >> AppOpen:Failed to load the ad. (reason: {0}) "), 3);

    manager().ShowAdIfAvailable();
    world.RunFor(0.6);
    EXPECT_EQ(events().size(), 4u);
    EXPECT_EQ(events().back(), "AppOpeb_High_Ecpm_Fail");
}

TEST_F(AppOpenAds, ShowingUsesTheFlagsTierAndADismissalReloadsFromTheHighUnit) {
    Fill(false, true, true);
    manager().ShowAdIfAvailable();
    world.RunFor(1.1);
    ASSERT_TRUE(manager().ad);
    ExpectTier(false, true, false);
    EXPECT_TRUE(world.log.Contains("ZK >> AppOpen:Medium_Ecpm_Loaded"));

    manager().ShowAdIfAvailable();
    EXPECT_EQ(events().back(), "AppOpen_M_ECPM_Show");
    EXPECT_FALSE(Constant::isAppOpenAddLoaded);
    EXPECT_FALSE(Constant::IsComingFromTheSplash);
    EXPECT_TRUE(manager().ResumeFromAds);
    world.RunFrames(1);
    EXPECT_TRUE(world.log.Contains("ZK >> AppOpen:Received paid event. (currency: {0}, value: {1} USD "));

    Fill(true, true, true);
    world.RunFor(2.6);  // the ad runs out, then the high unit answers
    EXPECT_TRUE(world.log.Contains("ZK >> AppOpen:H_ECPM_Loaded"));
    ASSERT_TRUE(manager().ad);
    ExpectTier(false, true, false);  // flags move only on errors
    manager().ShowAdIfAvailable();
    EXPECT_EQ(events().back(), "AppOpen_M_ECPM_Show");
}

TEST_F(AppOpenAds, AFailedPresentDropsTheAdAndReloadsFromTheTablesUnit) {
    manager().ShowAdIfAvailable();
    world.RunFor(0.6);
    ASSERT_TRUE(manager().ad);
    services->appOpen().SetNextEnding(engine::sdk::AdEnding::DisplayFailure);
    Fill(true, false, true);  // a medium reload fails, so the cascade goes on to low

    manager().ShowAdIfAvailable();
    world.RunFrames(1);
    EXPECT_TRUE(world.log.Contains("ZK >> AppOpen:Closed app open ad"));
    EXPECT_FALSE(manager().ad);
    world.RunFor(1.1);
    EXPECT_EQ(events().back(), "AppOpeb_Medium_Ecpm_Fail");
    EXPECT_TRUE(world.log.Contains("ZK >> AppOpen:Low_Ecpm_Loaded"));
    EXPECT_TRUE(manager().ad);
}

// A load still out when an ad is shown may bring the next ad while the first is up; the end
// of the first must not throw the second away.
TEST_F(AppOpenAds, AnAdLoadedWhileAnotherIsUpSurvivesTheFirstOnesDismissal) {
    manager().ShowAdIfAvailable();  // first load
    world.RunFor(0.25);
    manager().ShowAdIfAvailable();  // nothing held yet: a second load
    world.RunFor(0.3);
    ASSERT_TRUE(manager().ad);
    manager().ShowAdIfAvailable();  // shows the first
    world.RunFor(0.3);              // the second arrives
    ASSERT_TRUE(Constant::isAppOpenAddLoaded);
    world.RunFor(2.0);  // the first is dismissed

    ASSERT_TRUE(manager().ad);
    EXPECT_TRUE(Constant::isAppOpenAddLoaded);
    manager().ShowAdIfAvailable();
    EXPECT_TRUE(services->appOpen().showing());
}

TEST_F(AppOpenAds, TheInLevelDisplayAsksOnlyWhileNoAdWasShownThisLaunch) {
    AppOpenAdManager::ShowAdIfComingFromSplash();  // nothing held: starts a load
    world.RunFor(0.6);
    ASSERT_TRUE(manager().ad);
    AppOpenAdManager::ShowAdIfComingFromSplash();
    EXPECT_TRUE(services->appOpen().showing());
    EXPECT_FALSE(Constant::IsComingFromTheSplash);
    world.RunFor(3.0);  // dismissed, and the next one loaded
    ASSERT_TRUE(manager().ad);
    AppOpenAdManager::ShowAdIfComingFromSplash();
    EXPECT_FALSE(services->appOpen().showing());
}

}  // namespace
}  // namespace ads_test
