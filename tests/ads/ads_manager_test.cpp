/*
 * Checks how the ad manager, the interstitial trigger and the app-open manager behave against
 * sandbox ad services, with time moved by hand. Most cases take a manager from InitializedManager,
 * ask for an ad, run the world for a set time and read the overlay, the log, the callbacks and the
 * static load flags. Fill must be set before that helper runs, because it also answers the first
 * loads, while endings and durations are set before the ad is shown. Load latency is 0.5 s and an
 * interstitial waits 1 s before it shows, and the run times are picked to land just before or
 * after those moments.
 */
#include <gtest/gtest.h>

#include "ads/app_open_ad_manager.h"
#include "ads/iron_source_ads_manager.h"
#include "ads/show_interstitial_ad.h"
#include "ads_fixture.h"
#include "audio/sound_manager.h"

namespace ads_test {
namespace {

using engine::sdk::AdEnding;
using engine::sdk::AdKind;

using RewardedVideos = AdsFixture;
using Interstitials = AdsFixture;
using ForegroundReturns = AdsFixture;

TEST_F(RewardedVideos, OfflineRequestMakesANewPopUpEachTimeAndNeverReachesTheSdk) {
    IronSourceAdsManager* ads = InitializedManager();
    ASSERT_TRUE(services->mediation().IsRewardedVideoAvailable());
    // Start-up lines are cleared here so that the loop at the end can report whatever the offline
    // requests log as a failure.
    world.log.Clear();
    engine::Reachability::Set(engine::NetworkReachability::NotReachable);
    int paid = 0;

    ads->ShowRewardedVideo([&] { ++paid; }, "Daily_Reward");
    ads->ShowRewardedVideo([&] { ++paid; }, "Daily_Reward");
    world.RunFor(3.0);

    // The prompt's template makes a new object on each call, so two requests leave two of them in
    // the world.
    EXPECT_EQ(Count("NoInternetPrompt"), 2);
    EXPECT_EQ(paid, 0);
    EXPECT_FALSE(IronSourceAdsManager::NotifyReward);
    EXPECT_FALSE(services->mediation().showing());
    for (auto& l : world.log.lines()) ADD_FAILURE() << l;
}

TEST_F(RewardedVideos, WithoutFillTheCallbackNeverRunsAndALoadIsAskedFor) {
    // Set before InitializedManager, whose 1.1 s run already includes the answer to the first
    // rewarded load.
    services->mediation().SetFill(AdKind::Rewarded, false);
    IronSourceAdsManager* ads = InitializedManager();
    EXPECT_FALSE(IronSourceAdsManager::isradLoadRequest);  // the first load came back empty
    world.log.Clear();
    int paid = 0;

    ads->ShowRewardedVideo([&] { ++paid; }, "Revive_RV");

    EXPECT_TRUE(world.log.Contains("ZK >> IronSource:rad:NotLoaded"));
    EXPECT_TRUE(world.log.Contains("ZK >> IronSource:rad:LoadRequest"));
    EXPECT_TRUE(IronSourceAdsManager::isradLoadRequest);
    // Long enough for the new load to come back empty as well, so the callback is shown not to run
    // later either.
    world.RunFor(3.0);
    EXPECT_EQ(paid, 0);
    EXPECT_FALSE(IronSourceAdsManager::NotifyReward);
}

// How a shown video ends decides whether its callback runs.
struct Ending {
    // Chosen through SetNextEnding, so it applies to the one video the test shows.
    AdEnding ending;
    int paid;
    const char* line;  // what the manager hears instead of, or besides, the reward
};

class RewardedEndings : public AdsFixture, public ::testing::WithParamInterface<Ending> {};

TEST_P(RewardedEndings, OnlyAVideoWatchedToTheEndPays) {
    IronSourceAdsManager* ads = InitializedManager();
    ASSERT_TRUE(ads->IsRewardedAdReady());
    services->mediation().SetNextEnding(GetParam().ending);
    world.log.Clear();
    int paid = 0;

    ads->ShowRewardedVideo([&] { ++paid; }, "CompleteRV");
    // An ad was ready, so the request is a show and no load is marked as out.
    EXPECT_FALSE(IronSourceAdsManager::isradLoadRequest);
    world.RunFor(3.0);

    EXPECT_EQ(paid, GetParam().paid);
    EXPECT_TRUE(world.log.Contains(GetParam().line));
    // The reward line has to be present exactly when the callback ran, so a reward that is logged
    // but not paid, or paid but not logged, fails.
    EXPECT_EQ(world.log.Contains("ZK >> IronSource:rad:GiveRewardToUser"), GetParam().paid == 1);
}

// "Closed" is logged both for a full watch and for an early close, so only the paid count and the
// reward line tell those two apart. A display failure is reported by its own line.
INSTANTIATE_TEST_SUITE_P(, RewardedEndings,
                         ::testing::Values(Ending{AdEnding::WatchedToEnd, 1, "ZK >> IronSource:rad:Closed"},
                                           Ending{AdEnding::ClosedEarly, 0, "ZK >> IronSource:rad:Closed"},
                                           Ending{AdEnding::DisplayFailure, 0, "ZK >> IronSource:rad:FailedToShow"}));

// Rewards are not tied to the video that earned them: an accepted request replaces the waiting
// callback, while one refused for lack of an ad does not.
TEST_F(RewardedVideos, ALateRewardPaysTheLastAcceptedRequest) {
    IronSourceAdsManager* ads = InitializedManager();
    // With A on screen from 0 to 2.0, X asks for a load at 0.25 that is back at about 0.75, B is
    // accepted at 1.0, and A's reward arrives at about 2.0, inside the 3.0 s run.
    services->mediation().SetAdDuration(2.0);
    std::vector<char> paid;

    ads->ShowRewardedVideo([&] { paid.push_back('A'); }, "SpinWheelRv");  // on screen now
    world.RunFor(0.25);
    ads->ShowRewardedVideo([&] { paid.push_back('X'); }, "SpinWheelRv");  // nothing ready: asks for a load
    world.RunFor(0.75);
    ASSERT_TRUE(ads->IsRewardedAdReady());
    ads->ShowRewardedVideo([&] { paid.push_back('B'); }, "Daily_Reward");  // accepted while A still plays
    world.RunFor(2.0);

    EXPECT_EQ(paid, std::vector<char>{'B'});  // A's reward ran B's callback, and only once
}

TEST_F(RewardedVideos, NothingIsAskedOfTheSdkBeforeItIsUp) {
    // MakeManager leaves out Initialize, so the SDK stays down for the whole test.
    IronSourceAdsManager* ads = MakeManager();
    int paid = 0;
    ads->LoadRewardedAd();
    ads->LoadInterstitial();
    ads->ShowRewardedVideo([&] { ++paid; }, "Daily_Reward");
    world.RunFor(1.0);
    EXPECT_FALSE(IronSourceAdsManager::isradLoadRequest);
    EXPECT_FALSE(IronSourceAdsManager::isiadLoadRequest);
    EXPECT_FALSE(world.log.Contains("ZK >> IronSource:"));
    EXPECT_EQ(paid, 0);
}

TEST_F(Interstitials, ShowOneSecondLaterBehindTheOverlayWhichGoesOffOneSecondAfterTheClose) {
    IronSourceAdsManager* ads = InitializedManager();
    ASSERT_TRUE(ads->IsInterstitialAdReady());
    services->mediation().SetAdDuration(2.0);

    // Traced from this call: the overlay is on at 0, the ad appears at about 1.0 and closes at
    // about 3.0, and the overlay goes off at about 4.0. The checks fall at 0.9, 1.1, 3.1 and 4.2.
    ads->ShowInterstitial("Level-Complete");
    EXPECT_TRUE(ads->adLoading->activeSelf());
    world.RunFor(0.9);
    EXPECT_FALSE(services->mediation().showing());
    world.RunFor(0.2);
    ASSERT_TRUE(services->mediation().showing());
    EXPECT_EQ(services->mediation().showing()->placement, "Level-Complete");
    EXPECT_FALSE(IronSourceAdsManager::isiadLoadRequest);

    world.RunFor(2.0);  // closes by itself; a new load goes out
    EXPECT_TRUE(world.log.Contains("ZK >> IronSource:iad:Closed"));
    EXPECT_TRUE(IronSourceAdsManager::isiadLoadRequest);
    EXPECT_TRUE(ads->adLoading->activeSelf());
    world.RunFor(1.1);
    EXPECT_FALSE(ads->adLoading->activeSelf());
}

TEST_F(Interstitials, TwoRequestsWithinASecondShowTheSecondPlacementOnceThenAskForALoad) {
    IronSourceAdsManager* ads = InitializedManager();
    // Each request starts its own one-second wait but they share one placement. The first wait
    // ends at 1.0 and shows the ad under the second name; the second ends at 1.5 and finds nothing
    // ready.
    ads->ShowInterstitial("Settings_Home");
    world.RunFor(0.5);
    ads->ShowInterstitial("Settings_Restart");
    world.RunFor(0.6);
    ASSERT_TRUE(services->mediation().showing());
    EXPECT_EQ(services->mediation().showing()->placement, "Settings_Restart");
    // Cleared at 1.1, after the first show, so the lines checked below come from the second wait.
    world.log.Clear();
    world.RunFor(0.5);
    EXPECT_TRUE(world.log.Contains("ZK >> IronSource:iad:NotLoaded"));
    EXPECT_TRUE(world.log.Contains("ZK >> IronSource:iad:LoadRequest"));
    EXPECT_FALSE(ads->adLoading->activeSelf());
}

TEST_F(Interstitials, NotReadyAtRequestLeavesTheOverlayOffAndAsksForALoad) {
    services->mediation().SetFill(AdKind::Interstitial, false);
    IronSourceAdsManager* ads = InitializedManager();
    ads->ShowInterstitial("Timed_Ad");
    EXPECT_FALSE(ads->adLoading->activeSelf());
    // The delayed show asks for the load at about 1.0 and the answer is due at about 1.5, so at
    // 1.1 the request flag is still set.
    world.RunFor(1.1);
    EXPECT_TRUE(world.log.Contains("ZK >> IronSource:iad:NotLoaded"));
    EXPECT_TRUE(IronSourceAdsManager::isiadLoadRequest);
    EXPECT_FALSE(services->mediation().showing());
}

TEST_F(Interstitials, TheTriggerComponentAsksOnEnableAndSilencesAllButTheMusicUntilDisabled) {
    IronSourceAdsManager* ads = InitializedManager();
    engine::GameObject* trigger = nullptr;
    std::vector<engine::AudioSource*> sources;
    {
        // The trigger's fields are filled in and it is switched off inside the build scope, so the
        // SetActive(true) below is the enable under test.
        engine::World::BuildScope scope(world);
        auto* sound = world.CreateObject("SoundManager")->AddComponent<SoundManager>();
        // "Footsteps" is not given to the sound manager, which shows that silencing reaches
        // sources the manager does not hold. Index 1, the music, is the one that must stay on.
        for (const char* name : {"UI", "BGM", "Boss", "Other", "Footsteps"})
            sources.push_back(world.CreateObject(name)->AddComponent<engine::AudioSource>());
        sound->uiAudioSource = sources[0];
        sound->bgmAudioSource = sources[1];
        sound->BossAudioSource = sources[2];
        sound->OtherSFXSource = sources[3];
        trigger = world.CreateObject("InterstitialTrigger");
        auto* show = trigger->AddComponent<ShowInterstitialAd>();
        show->name = "Settings_Home";
        show->shouldDisableSound = true;
        trigger->SetActive(false);
    }

    trigger->SetActive(true);
    EXPECT_EQ(ads->place, "Settings_Home");
    EXPECT_TRUE(ads->adLoading->activeSelf());
    for (size_t i = 0; i < sources.size(); ++i) EXPECT_EQ(sources[i]->enabled(), i == 1) << i;

    trigger->SetActive(false);
    for (engine::AudioSource* source : sources) EXPECT_TRUE(source->enabled());
}

// The app-open ad is loaded first, so that a return that shows nothing is the manager's choice.
// Nothing here sends the game's own ads' pause and resume: the sandbox ads do, as on a phone.
TEST_F(ForegroundReturns, AReturnFromTheGamesOwnAdShowsNoAppOpenAdTheNextReturnDoes) {
    IronSourceAdsManager* ads = InitializedManager();
    // No app-open ad is held yet, so this call starts a load instead of showing; 0.6 s covers its
    // 0.5 s latency.
    AppOpenAdManager::Instance().ShowAdIfAvailable();
    world.RunFor(0.6);
    ASSERT_TRUE(Constant::isAppOpenAddLoaded);

    for (bool rewarded : {true, false}) {
        SCOPED_TRACE(rewarded ? "rewarded video" : "interstitial");
        if (rewarded)
            ads->ShowRewardedVideo([] {}, "Health_GP_RV");
        else
            ads->ShowInterstitial("Timed_Ad");
        // A rewarded video shows at once, but an interstitial only after its one-second wait.
        world.RunFor(rewarded ? 0.1 : 1.1);
        ASSERT_TRUE(services->mediation().showing());
        EXPECT_TRUE(engine::Application::isPaused()) << "the ad covers the game";
        world.RunFor(2.5);
        ASSERT_FALSE(services->mediation().showing());
        EXPECT_FALSE(engine::Application::isPaused());
        EXPECT_FALSE(services->appOpen().showing());
        // Showing an ad sets this flag and the return from that ad clears it. Left set, it would
        // swallow the player's next real return.
        EXPECT_FALSE(AppOpenAdManager::Instance().ResumeFromAds) << "the ad's own return took the flag";
        world.RunFor(1.0);  // the next ad loads
    }
    // Each pass adds one pair, from the ad's own pause and resume, so two passes give four events
    // and no app-open show.
    EXPECT_EQ(events(), (std::vector<std::string>{"GP_AppOpenAdLoaded_True", "GR_AppOpenAdLoaded_True",
                                                  "GP_AppOpenAdLoaded_True", "GR_AppOpenAdLoaded_True"}));

    // A real trip to the background with the flag clear, so the held ad is shown.
    engine::Application::Pause();
    engine::Application::Resume();
    world.RunFrames(1);
    ASSERT_TRUE(services->appOpen().showing());
    EXPECT_EQ(services->appOpen().showing()->kind, AdKind::AppOpen);
    EXPECT_EQ(Occurrences("AppOpen_H_ECPM_Show"), 1);
}

// Trips to the background and back while a full-screen ad is up return the player to that ad,
// not to the game: they show no app-open ad over it, and never the one on screen again.
TEST_F(ForegroundReturns, NoAppOpenAdOverAnAdOnScreenAndNoneShownTwice) {
    IronSourceAdsManager* ads = InitializedManager();
    AppOpenAdManager::Instance().ShowAdIfAvailable();
    world.RunFor(0.6);
    ASSERT_TRUE(Constant::isAppOpenAddLoaded);

    ads->ShowInterstitial("Timed_Ad");
    world.RunFor(1.1);
    ASSERT_TRUE(services->mediation().showing());
    // One trip would not be enough: if the first return used up the flag, the second could put an
    // app-open ad over the interstitial.
    for (int trip = 0; trip < 3; ++trip) {
        engine::Application::Pause();
        engine::Application::Resume();
        world.RunFrames(1);
    }
    AppOpenAdManager::Instance().ShowAdIfAvailable();  // the menu's request, come due meanwhile
    world.RunFrames(1);
    EXPECT_FALSE(services->appOpen().showing());
    EXPECT_EQ(Occurrences("AppOpen_H_ECPM_Show"), 0);
    EXPECT_TRUE(Constant::isAppOpenAddLoaded) << "the held ad waits for a real return";

    world.RunFor(2.0);  // the interstitial ends: its own return
    ASSERT_FALSE(services->mediation().showing());
    EXPECT_FALSE(services->appOpen().showing());
    // The interstitial's own return has already cleared the flag, so this trip counts as a real
    // one.
    engine::Application::Pause();
    engine::Application::Resume();
    world.RunFrames(1);
    ASSERT_TRUE(services->appOpen().showing());

    // The same trips again, now with the app-open ad itself on screen; the show count must stay at
    // 1.
    for (int trip = 0; trip < 3; ++trip) {
        engine::Application::Pause();
        engine::Application::Resume();
        world.RunFrames(1);
    }
    AppOpenAdManager::Instance().ShowAdIfAvailable();
    world.RunFrames(1);
    EXPECT_EQ(Occurrences("AppOpen_H_ECPM_Show"), 1) << "the ad on screen is shown once";
    world.RunFor(2.5);
    EXPECT_FALSE(services->appOpen().showing());
    EXPECT_FALSE(engine::Application::isPaused());
    EXPECT_FALSE(AppOpenAdManager::Instance().ResumeFromAds);
}

// The flag is set when the show is asked for, but an ad that fails to display sends no pause and
// resume to clear it.
TEST_F(ForegroundReturns, AFailedDisplayKeepsTheFlagSoTheNextReturnOnlyClearsIt) {
    IronSourceAdsManager* ads = InitializedManager();
    AppOpenAdManager::Instance().ShowAdIfAvailable();
    world.RunFor(0.6);
    services->mediation().SetNextEnding(AdEnding::DisplayFailure);
    ads->ShowInterstitial("Timed_Ad");
    world.RunFor(1.1);
    ASSERT_TRUE(world.log.Contains("ZK >> IronSource:iad:FailedToShow"));

    // This return is spent on clearing the flag, so the loaded app-open ad stays held although
    // nothing covered the game.
    engine::Application::Pause();
    engine::Application::Resume();
    world.RunFrames(1);
    EXPECT_FALSE(services->appOpen().showing());
    EXPECT_FALSE(AppOpenAdManager::Instance().ResumeFromAds);
}

}  // namespace
}  // namespace ads_test
