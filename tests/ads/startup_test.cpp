/*
 * Tests the launch path: the startup scene comes up, waits, loads the menu behind a loading screen
 * and leaves its service objects alive. The fixture registers both scenes, and a test prepares
 * PlayerPrefs, the network state or the time scale before it calls Launch(). It then steps the
 * world by frames or seconds and reads the result from the prefs, the active scene, the UI objects
 * and the static instances. The order matters, because part of the work under test happens inside
 * Launch() itself.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ads/iron_source_ads_manager.h"
#include "ads/tolvar_firebase_handler.h"
#include "ads_fixture.h"
#include "audio/sound_manager.h"
#include "platform/core/time.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "profile/loading_screen.h"
#include "scenes/scenes.h"

namespace ads_test {
namespace {

// The constructor only registers scenes, so a test can still change prefs or reachability before
// Launch(). The menu is a stub holding one object, since the tests need no more than its name as
// the active scene.
class StartUp : public AdsFixture {
protected:
    StartUp() {
        world.RegisterScene({scenes::kStartupScene, 0, scenes::BuildStartup, {}});
        world.RegisterScene({scenes::kMenuScene, 1, [this] { world.CreateObject("MenuRoot"); }, {}});
    }
    void Launch() { world.ActivateNow(scenes::kStartupScene); }
    std::string ActiveScene() const { return world.activeScene()->name(); }
};

TEST(LoadingScreen, ShowsTheLoadProgressOutOfNinetyPercent) {
    struct Case {
        float progress;
        float fill;
        const char* text;
    };
    for (const Case& c : {Case{0.0f, 0.0f, "LOADING... 0%"}, Case{0.3f, 1.0f / 3.0f, "LOADING... 33%"},
                          Case{0.45f, 0.5f, "LOADING... 50%"}, Case{0.8999f, 0.8999f / 0.9f, "LOADING... 99%"},
                          Case{0.9f, 1.0f, "LOADING... 100%"}, Case{1.0f, 1.0f, "LOADING... 100%"}}) {
        SCOPED_TRACE(c.progress);
        const LoadingView view = LoadingViewFor(c.progress);
        // The fill is a float quotient, so it gets a small tolerance; the text has to match
        // exactly.
        EXPECT_NEAR(view.fill, c.fill, 1e-6);
        EXPECT_EQ(view.text, c.text);
    }
}

TEST_F(StartUp, CreationResetsTheClockCountsTheLaunchAndKeepsTheObjectAcrossLoads) {
    // All three starting values differ from the expected ones, so a launch that left them alone
    // would fail.
    engine::Time::SetTimeScale(0.3f);
    engine::Application::SetRunInBackground(true);
    engine::PlayerPrefs::SetInt("_SessionCount", 4);
    Launch();

    // No frame is stepped after Launch(), so these effects must come from creating the object, not
    // from its first update.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(engine::Application::runInBackground());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("_SessionCount"), 5);
    ASSERT_TRUE(IronSourceAdsManager::Instance);
    EXPECT_EQ(IronSourceAdsManager::Instance->gameObject()->scene(), world.persistentScene());
}

TEST_F(StartUp, ASecondStartUpObjectDestroysItselfButStillCountsTheLaunch) {
    Launch();
    world.RunFrames(1);
    // Kept as a plain address so that the check below can tell the surviving first object from a
    // replacement.
    IronSourceAdsManager* first = IronSourceAdsManager::Instance.get();
    {
        engine::World::BuildScope scope(world);
        scenes::BuildStartup();  // the scene's content once more
    }
    // The duplicate is counted only after this frame, by which time its removal must be complete.
    // The session count has gone from 0 to 2, one for each object created.
    world.RunFrames(1);

    EXPECT_EQ(engine::PlayerPrefs::GetInt("_SessionCount"), 2);
    EXPECT_EQ(IronSourceAdsManager::Instance.get(), first);
    EXPECT_EQ(Count("IronSourceAdsManager"), 1);
}

// The test sets no "FirstTimeInstallation" key before the launch, which is what makes the install
// count as fresh.
TEST_F(StartUp, FirstRunValuesAreWrittenOnlyOnAFreshInstall) {
    Launch();
    world.RunFrames(1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("FirstTimeInstallation"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetFloat("BackImgProgress"), 1.0f);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("RewardProgress"), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ExtraAmmoPistol"), 60);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ExtraAmmoRifle"), 90);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ExtraAmmoShotgun"), 20);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ExtraAmmoSniper"), 10);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ExtraAmmoRPG"), 4);
}

TEST_F(StartUp, ALaterLaunchLeavesTheProfileAsItIs) {
    // A value of 2 marks a profile that has been through its first run. The other two values
    // differ from the first-run ones (60 and 1.0), so an overwrite would show.
    engine::PlayerPrefs::SetInt("FirstTimeInstallation", 2);
    engine::PlayerPrefs::SetInt("ExtraAmmoPistol", 7);
    engine::PlayerPrefs::SetFloat("BackImgProgress", 0.3f);
    Launch();
    world.RunFrames(1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("FirstTimeInstallation"), 2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ExtraAmmoPistol"), 7);
    EXPECT_EQ(engine::PlayerPrefs::GetFloat("BackImgProgress"), 0.3f);
    // Never set in this test, so it reads as 0; a first-run write would have made it 90.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ExtraAmmoRifle"), 0);
    world.RunFor(3.0);
    EXPECT_EQ(ActiveScene(), scenes::kMenuScene);  // the timer runs on every launch
}

// Offline, the launch reports it and goes on exactly as it would online.
TEST_F(StartUp, OfflineTheMenuStillLoadsAfterTwoAndAHalfSecondsBehindTheLoadingScreen) {
    engine::Reachability::Set(engine::NetworkReachability::NotReachable);
    Constant::firebaseInitialized = true;  // so the design event can be seen
    Launch();
    // The event is already there before any frame has been stepped.
    EXPECT_EQ(events(), std::vector<std::string>{"User_Without_Internet"});

    // Stops just short of the 2.5 second wait, to show that the load has not begun early.
    world.RunFor(2.45);
    EXPECT_FALSE(world.loading());
    EXPECT_EQ(ActiveScene(), scenes::kStartupScene);

    // Handles rather than raw pointers, because the loop below goes on reading them while the
    // scene that owns these objects is replaced.
    engine::Handle<engine::Text> text = world.FindAny("LoadingCanvas/LoadingText")->GetComponent<engine::Text>();
    engine::Handle<engine::Image> bar =
        world.FindAny("LoadingCanvas/LoadingBarBack/LoadingBar")->GetComponent<engine::Image>();
    std::vector<std::string> shown;
    float lastFill = 0.0f;
    // The limit of 120 frames turns a load that never finishes into a failed assertion instead of
    // an endless loop.
    for (int i = 0; i < 120 && ActiveScene() != scenes::kMenuScene; ++i) {
        world.RunFrames(1);
        // Stores a text only when it changes: 0%, 0%, 33% adds two entries.
        if (text && (shown.empty() || shown.back() != text->text)) shown.push_back(text->text);
        // Holds the fill from the last frame in which the bar still existed.
        if (bar) lastFill = bar->fillAmount;
    }
    ASSERT_EQ(ActiveScene(), scenes::kMenuScene);
    // With 0% first and 100% last, three entries mean that something was shown between them.
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown.front(), "LOADING... 0%");
    EXPECT_EQ(shown.back(), "LOADING... 100%");
    EXPECT_EQ(lastFill, 1.0f);
    ASSERT_TRUE(IronSourceAdsManager::Instance);
    EXPECT_TRUE(IronSourceAdsManager::Instance->operation->isDone);
}

// The first seconds of a launch wait on the ads at 0%: the spinner shows the game is alive,
// turning every frame from the first, by the clock even while game time stands still.
TEST_F(StartUp, TheLoadingScreenMovesFromItsFirstFrame) {
    Launch();
    engine::GameObject* spinner = world.FindAny("LoadingCanvas/Spinner");
    ASSERT_TRUE(spinner);
    float last = spinner->transform.localEulerAngles().z;
    for (int frame = 1; frame <= 6; ++frame) {
        // Frames 4 to 6 run with game time stopped, so a spinner driven by scaled time would fail
        // there.
        if (frame == 4) engine::Time::SetTimeScale(0.0f);
        world.RunFrames(1);
        const float now = spinner->transform.localEulerAngles().z;
        // The absolute difference lets the angle wrap around or turn either way.
        EXPECT_GT(std::abs(now - last), 1.0f) << "frame " << frame;
        last = now;
    }
    // The time scale is global state, so it is put back to normal.
    engine::Time::SetTimeScale(1.0f);
    EXPECT_EQ(world.FindAny("LoadingCanvas/LoadingText")->GetComponent<engine::Text>()->text, "LOADING... 0%");
}

TEST_F(StartUp, TheLoadingScreenGoesWithTheSceneWhileTheServicesStay) {
    Launch();
    // Long enough for the 2.5 second wait and the load that follows it.
    world.RunFor(3.5);
    ASSERT_EQ(ActiveScene(), scenes::kMenuScene);

    EXPECT_FALSE(world.FindAny("LoadingCanvas"));
    ASSERT_TRUE(IronSourceAdsManager::Instance);
    // The manager outlives the loading screen, so its handles to the bar and the text must read as
    // empty once the scene is gone.
    EXPECT_FALSE(IronSourceAdsManager::Instance->loadingBar);
    EXPECT_FALSE(IronSourceAdsManager::Instance->loadingText);
    EXPECT_TRUE(IronSourceAdsManager::Instance->adLoading);
    EXPECT_TRUE(world.FindAny("IronSourceAdsManager/TolvarFirebaseHandler"));
    ASSERT_TRUE(SoundManager::instance);
    EXPECT_EQ(SoundManager::instance->gameObject()->scene(), world.persistentScene());
    EXPECT_TRUE(SoundManager::instance->bgmAudioSource && SoundManager::instance->uiAudioSource &&
                SoundManager::instance->BossAudioSource && SoundManager::instance->OtherSFXSource);
    EXPECT_TRUE(SoundManager::instance->click && SoundManager::instance->ElephantSound &&
                SoundManager::instance->menuBgm);

    // The SDK was started with the load, and asked for the first videos once it was up.
    EXPECT_TRUE(IronSourceAdsManager::Instance->isIronSourceInitiallized);
    EXPECT_TRUE(world.log.Contains("ZK >> IronSource_Initialized"));
    EXPECT_TRUE(IronSourceAdsManager::isradLoadRequest);
    EXPECT_TRUE(services->mediation().manualRewardedLoading());
}

TEST_F(StartUp, TheNoInternetPopUpClosesWithItsButton) {
    Launch();
    world.RunFor(3.5);
    // The network drops only after the launch is over, so the prompt comes from the video request
    // and not from the startup.
    engine::Reachability::Set(engine::NetworkReachability::NotReachable);
    IronSourceAdsManager::Instance->ShowRewardedVideo([] {}, "LootBoxRewardedVideo");
    engine::GameObject* popUp = world.Find("NoInternetPrompt");
    ASSERT_TRUE(popUp);
    // The prompt belongs to the active scene, not to the persistent one that holds the manager.
    EXPECT_EQ(popUp->scene(), world.activeScene());
    auto* close = world.Find("NoInternetPrompt/Panel/CloseBtn")->GetComponent<engine::Button>();
    ASSERT_TRUE(close);
    EXPECT_TRUE(close->Press());
    world.RunFrames(1);
    EXPECT_FALSE(world.FindAny("NoInternetPrompt"));
}

}  // namespace
}  // namespace ads_test
