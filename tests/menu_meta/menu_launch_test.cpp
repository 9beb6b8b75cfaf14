// The side panels inside the real launch: start-up scene, then the menu behind the loading
// screen with the sandbox ad services, so rewarded videos really play and pay.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "ads/ads_services.h"
#include "ads/app_open_ad_manager.h"
#include "ads/iron_source_ads_manager.h"
#include "audio/game_puased.h"
#include "audio/pop_sound_handler.h"
#include "audio/settings_controller.h"
#include "audio/sound_manager.h"
#include "level/cash_effect.h"
#include "level/npc_spawner.h"
#include "menu/daily_reward_listner.h"
#include "menu/menu_manager.h"
#include "menu/message_box.h"
#include "menu/spin_wheel_manager.h"
#include "merge/merger_manager.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/device/application.h"
#include "platform/device/local_clock.h"
#include "platform/device/reachability.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/physics/physics_system.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"
#include "profile/constant.h"
#include "scenes/scenes.h"
#include "support/test_world.h"

namespace {

using engine::PlayerPrefs;

constexpr float kFrame = 1.0f / 64.0f;

class MenuLaunchTest : public ::testing::Test {
protected:
    MenuLaunchTest() {
        Constant::ResetForLaunch();
        IronSourceAdsManager::ResetForLaunch();
        AppOpenAdManager::ResetForLaunch();
        engine::Application::Reset();
        engine::Input::Reset();
        engine::Reachability::Set(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        engine::LocalClock::Set(*engine::LocalClock::ToTicks({2024, 5, 1, 10, 0, 0, 0}));
        PlayerPrefs::SetStore(store.get());
        folder = std::filesystem::temp_directory_path() / ("menu-meta-" + std::to_string(::getpid()));
        scenes::InstallSystems(w, {folder, true});
        services = w.GetSystem<AdsServices>();
        if (!services) services = w.AddSystem<AdsServices>(folder, engine::sdk::AppOpenUnits{"h", "m", "l"});
        if (!w.GetSystem<engine::PhysicsSystem>()) w.AddSystem<engine::PhysicsSystem>();
        if (!w.GetSystem<engine::InputSystem>()) w.AddSystem<engine::InputSystem>();
        scenes::RegisterAll(w);
    }
    ~MenuLaunchTest() override {
        PlayerPrefs::SetStore(nullptr);
        engine::LocalClock::ResetToSystemTime();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    void Launch() {
        ASSERT_TRUE(w.ActivateNow(scenes::kStartupScene));
        const double end = w.time().unscaledTime + 10.0;
        while (w.time().unscaledTime < end && !(MenuUp() && !w.loading())) w.Frame(kFrame);
        ASSERT_TRUE(MenuUp());
        w.RunFor(1.5);  // the first ad loads
        ASSERT_TRUE(IronSourceAdsManager::Instance);
    }
    bool MenuUp() const { return w.activeScene() && w.activeScene()->name() == scenes::kMenuScene; }

    // Presses the first button a player could press now that is bound to `bind`
    // ("Type.Op"), as the driver's click does: only where a tap at its centre reaches it.
    bool Click(const std::string& bind) {
        for (const auto& b : engine::EventSystem::PressableBindings(w))
            if (b.bind == bind && engine::EventSystem::Reaches(w, *b.button)) return b.button->Press();
        return false;
    }
    // Closes the message pop-ups a payout leaves over the screen, as a player taps their OK.
    void CloseMessages() {
        for (int i = 0; i < 4 && Click("PopSoundHandler.onPress_Okay"); ++i) w.RunFrames(1);
    }
    int Sent(const std::string& event) const {
        const auto& all = services->analytics().events();
        return static_cast<int>(std::count(all.begin(), all.end(), event));
    }
    // Spins drawn so far: each logs its sector.
    int Spins() const {
        const auto& lines = w.log.lines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                              [](const std::string& l) { return l.rfind("IndexNumber=", 0) == 0; }));
    }
    std::string LastMessage() const {
        std::string text;
        for (auto* box : engine::FindObjectsOfType<MessageBox>())
            if (box->Description) text = box->Description->text;
        return text;
    }

    std::unique_ptr<engine::PrefsStore> store = engine::PrefsStore::InMemory();
    std::filesystem::path folder;
    testing_support::TestWorld w{kFrame};
    AdsServices* services = nullptr;
};

TEST_F(MenuLaunchTest, TheFirstMenuOffersTheWheelAndTheDailyRewardAndBothPayThroughVideos) {
    Launch();
    Menu_Manager* menu = Menu_Manager::MenuManager.get();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(PlayerPrefs::GetInt("SpinExclamChecker"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("FirstClickDailyReward"), 1);
    EXPECT_TRUE(menu->ExclSignSpin->activeInHierarchy());
    EXPECT_TRUE(menu->ExclSignDailyRe->activeInHierarchy());

    // The wheel: a free spin, then a spin for a video that leaves the waiting period alone.
    menu->OnPress_Spin();
    w.RunFrames(1);
    SpinWheelManager* wheel = menu->SpinWheelManager.get();
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->remainingTimeText->text, "READY!");
    ASSERT_TRUE(Click("SpinWheelManager.RotateNow"));
    const std::string stamp = PlayerPrefs::GetString("LastTimeClicked");
    EXPECT_FALSE(Click("SpinWheelManager.OnPressBack"));  // locked while it turns
    w.RunFor(wheel->timeRotate + 2.1);
    EXPECT_EQ(PlayerPrefs::GetInt("SpinExclamChecker"), 0);
    EXPECT_EQ(wheel->remainingTimeText->text.substr(0, 7), "0h 59m ");
    w.RunFrames(2);
    EXPECT_FALSE(menu->ExclSignSpin->activeInHierarchy());
    const int spinsBefore = Spins();
    CloseMessages();  // the prize's pop-up covers the wheel
    ASSERT_TRUE(Click("SpinWheelManager.AdSpinBtn"));
    EXPECT_EQ(Sent("SpinWheel_Rv_"), 1);
    w.RunFor(3.0 + wheel->timeRotate + 2.1);  // the video, then the spin
    EXPECT_EQ(Spins(), spinsBefore + 1);
    EXPECT_EQ(PlayerPrefs::GetString("LastTimeClicked"), stamp);
    CloseMessages();
    ASSERT_TRUE(Click("SpinWheelManager.OnPressBack"));

    // The daily reward: claim day 0, then the next day for a video.
    const int score = PlayerPrefs::GetInt("score");
    menu->OnPress_DailyReward();
    w.RunFrames(1);
    ASSERT_TRUE(Click("DailyRewardListner.OnPress_Claim"));
    EXPECT_EQ(PlayerPrefs::GetInt("score"), score + 500);
    EXPECT_EQ(LastMessage(), "YOU EARND 500 COINS KEEP PLAYING");
    CloseMessages();
    ASSERT_TRUE(Click("DailyRewardListner.OnPress_WatchVideo"));
    w.RunFor(3.0);
    EXPECT_EQ(PlayerPrefs::GetInt("score"), score + 1500);
    EXPECT_EQ(PlayerPrefs::GetInt("DailyRewardDay"), 2);
    w.RunFrames(1);
    EXPECT_FALSE(menu->ExclSignDailyRe->activeInHierarchy());
    CloseMessages();
    ASSERT_TRUE(Click("DailyRewardListner.OnPress_Close"));

    // The settings pop-up opens over the menu and closes again.
    ASSERT_TRUE(Click("Menu_Manager.Handler_SettingsBtn"));
    w.RunFrames(1);
    ASSERT_NE(engine::FindObjectOfType<SettingsController>(), nullptr);
    ASSERT_TRUE(Click("SettingsController.onPressMusicOnOff"));
    EXPECT_EQ(PlayerPrefs::GetFloat("musicValue"), 0.0f);
    ASSERT_TRUE(Click("SettingsController.Handle_CloseBtn"));
    w.RunFrames(1);
    EXPECT_EQ(engine::FindObjectOfType<SettingsController>(), nullptr);
}

// Whether the sound service's channel is playing that clip now.
bool Rings(const engine::Handle<engine::AudioSource>& channel, const engine::AudioClipPtr& clip) {
    return channel && channel->clip == clip && channel->isPlaying();
}

// The pop-ups a player meets in the menu carry their sound: each rings as it opens and its OK
// closes it with a click; the coin burst after a payout rings the coins and clears itself.
TEST_F(MenuLaunchTest, PopUpsRingAsTheyOpenAndCloseOnOkAndTheCoinBurstClearsItself) {
    Launch();
    SoundManager* sounds = SoundManager::instance.get();
    ASSERT_NE(sounds, nullptr);
    Menu_Manager::MenuManager->OnPress_DailyReward();
    w.RunFrames(1);
    ASSERT_TRUE(Click("DailyRewardListner.OnPress_Claim"));
    EXPECT_TRUE(Rings(sounds->uiAudioSource, sounds->PopUpPanelSound));
    EXPECT_TRUE(Rings(sounds->OtherSFXSource, sounds->CoinEffect));
    ASSERT_NE(engine::FindObjectOfType<CashEffect>(), nullptr);
    w.RunFor(1.3);
    EXPECT_EQ(engine::FindObjectOfType<CashEffect>(), nullptr) << "the burst is gone after 1.2 s";
    ASSERT_NE(engine::FindObjectOfType<MessageBox>(), nullptr);
    EXPECT_FALSE(Click("DailyRewardListner.OnPress_Close")) << "the pop-up covers the panel";
    ASSERT_TRUE(Click("PopSoundHandler.onPress_Okay"));
    EXPECT_TRUE(Rings(sounds->uiAudioSource, sounds->click));
    w.RunFrames(1);
    EXPECT_EQ(engine::FindObjectOfType<MessageBox>(), nullptr);

    // Offline, a video request opens the start-up's no-network prompt; with sounds off it
    // opens silently and OK still closes it.
    engine::Reachability::Set(engine::NetworkReachability::NotReachable);
    PlayerPrefs::SetFloat("soundValue", 0.0f);
    sounds->uiAudioSource->Stop();
    IronSourceAdsManager::Instance->ShowRewardedVideo([] {}, "Daily_Reward");
    w.RunFrames(1);
    PopSoundHandler* prompt = engine::FindObjectOfType<PopSoundHandler>();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->gameObject()->name.rfind("NoInternetPrompt", 0), 0u) << prompt->gameObject()->name;
    EXPECT_FALSE(sounds->uiAudioSource->isPlaying());
    ASSERT_TRUE(Click("PopSoundHandler.onPress_Okay"));
    w.RunFrames(1);
    EXPECT_EQ(engine::FindObjectOfType<PopSoundHandler>(), nullptr);
    EXPECT_FALSE(sounds->uiAudioSource->isPlaying());
}

// The level's pause button opens the second pause panel over a stopped clock; Resume closes it
// and Restart reloads the level scene it is in.
TEST_F(MenuLaunchTest, TheLevelsPauseButtonOpensThePausePanelOverAStoppedClock) {
    Launch();
    ASSERT_TRUE(w.ActivateNow(scenes::kGameScene));
    w.RunFor(1.0);
    ASSERT_TRUE(Click("UI_Manager.OpenPause"));
    w.RunFrames(1);
    ASSERT_NE(engine::FindObjectOfType<GamePuased>(), nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_FALSE(Click("PowerUps.GainSpeed")) << "the panel covers the level";
    ASSERT_TRUE(Click("GamePuased.Handle_CloseBtn"));
    w.RunFrames(1);
    EXPECT_EQ(engine::FindObjectOfType<GamePuased>(), nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);

    ASSERT_TRUE(Click("UI_Manager.OpenPause"));
    w.RunFrames(1);
    const engine::Handle<NPCSpawner> attempt(engine::FindObjectOfType<NPCSpawner>());
    ASSERT_TRUE(Click("GamePuased.RestartGame"));
    w.RunFor(3.0);
    EXPECT_FALSE(attempt) << "the level was built afresh";
    EXPECT_EQ(w.activeScene()->name(), scenes::kGameScene);
    EXPECT_NE(engine::FindObjectOfType<NPCSpawner>(), nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

// The merge battle's end panel asks for its interstitial as it appears (not before), and only
// the music plays under it.
TEST_F(MenuLaunchTest, TheMergeBattlesEndPanelAsksForItsInterstitialAndHushesAllButTheMusic) {
    Launch();
    ASSERT_TRUE(w.ActivateNow(scenes::kMergeScene));
    w.RunFor(1.5);
    EXPECT_FALSE(services->mediation().showing());
    MergerManager* manager = MergerManager::instance.get();
    ASSERT_NE(manager, nullptr);
    manager->enemiesCount = 0;  // the last enemy falls
    w.RunFrames(1);
    ASSERT_TRUE(manager->completePanel->activeInHierarchy());
    SoundManager* sounds = SoundManager::instance.get();
    EXPECT_FALSE(sounds->uiAudioSource->enabled());
    EXPECT_TRUE(sounds->bgmAudioSource->enabled());
    w.RunFor(1.1);
    ASSERT_TRUE(services->mediation().showing());
    EXPECT_EQ(services->mediation().showing()->placement, "Merge_Complete");
    EXPECT_FALSE(Click("MergeSceneLoader.LoadScene")) << "the ad covers the panel";

    // Once the ad is over the panel's way out works, and leaving gives every sound back.
    w.RunFor(3.5);
    ASSERT_TRUE(Click("MergeSceneLoader.LoadScene"));  // MENU, the first of the two
    const double end = w.time().unscaledTime + 10.0;
    while (w.time().unscaledTime < end && !(MenuUp() && !w.loading())) w.Frame(kFrame);
    ASSERT_TRUE(MenuUp());
    EXPECT_TRUE(sounds->uiAudioSource->enabled());
    EXPECT_TRUE(sounds->OtherSFXSource->enabled());
}

}  // namespace
