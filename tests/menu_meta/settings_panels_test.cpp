#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/iron_source_ads_manager.h"
#include "audio/game_puased.h"
#include "audio/pop_sound_handler.h"
#include "audio/settings_controller.h"
#include "audio/sound_manager.h"
#include "level_ui/ui_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/reflection.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "profile/constant.h"
#include "scenes/menu_side_panels.h"
#include "support/test_world.h"

namespace {

using engine::PlayerPrefs;

class SettingsPanelsTest : public ::testing::Test {
protected:
    SettingsPanelsTest() {
        PlayerPrefs::SetStore(store.get());
        Constant::ResetForLaunch();
        IronSourceAdsManager::ResetForLaunch();
        engine::GameObject* soundObject = w.CreateObject("SoundManager");
        sound = soundObject->AddComponent<SoundManager>();  // writes the first-run switches
        auto* ui = w.CreateObject("UiChannel", soundObject)->AddComponent<engine::AudioSource>();
        auto* bgm = w.CreateObject("MusicChannel", soundObject)->AddComponent<engine::AudioSource>();
        sound->uiAudioSource = ui;
        sound->bgmAudioSource = bgm;
        sound->click = std::make_shared<engine::AudioClip>("click", 8000, std::vector<float>(8000, 0.1f));
        ui->playOnAwake = bgm->playOnAwake = false;
        canvas = w.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }

    engine::GameObject* Open(const engine::Template& t) {
        engine::GameObject* panel = engine::Instantiate(t, canvas);
        w.RunFrames(1);
        return panel;
    }
    static bool Press(engine::GameObject* root, const std::string& path) {
        engine::GameObject* o = root->Find(path);
        auto* b = o ? o->GetComponent<engine::Button>() : nullptr;
        return b && b->Press();
    }
    // A level scene with its panel controller, as the build index decides.
    UI_Manager* EnterLevel(const std::string& name, int buildIndex) {
        w.RegisterScene({name, buildIndex, [this] { w.CreateObject("LevelCanvas")->AddComponent<UI_Manager>(); }, {}});
        w.ActivateNow(name);
        canvas = w.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        w.RunFrames(1);
        w.log.Clear();
        return engine::FindObjectOfType<UI_Manager>();
    }
    // The scenes the panel controller was asked to load since the last look, in order. None of
    // them is part of this world, so each request ends in the scene manager's log line.
    std::vector<std::string> LoadsAsked() {
        const std::string head = "Scene '";
        std::vector<std::string> out;
        for (const std::string& line : w.log.lines())
            if (line.rfind(head, 0) == 0) out.push_back(line.substr(head.size(), line.find('\'', head.size()) - head.size()));
        w.log.Clear();
        return out;
    }
    IronSourceAdsManager* AdManager() {
        return w.CreateObject("AdsManager")->AddComponent<IronSourceAdsManager>();
    }

    std::unique_ptr<engine::PrefsStore> store = engine::PrefsStore::InMemory();
    testing_support::TestWorld w;
    SoundManager* sound = nullptr;
    engine::GameObject* canvas = nullptr;
};

TEST_F(SettingsPanelsTest, TheSwitchesWriteOneOrZeroAndShowWhatIsStored) {
    const scenes::MenuSidePanels panels = scenes::BuildMenuSidePanels(canvas);
    engine::GameObject* panel = Open(panels.settingsPanel);
    auto* settings = panel->GetComponent<SettingsController>();
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(settings->isGameplay);
    EXPECT_TRUE(settings->OnMusic->activeSelf());
    EXPECT_FALSE(settings->OffMusic->activeSelf());

    ASSERT_TRUE(Press(panel, "Window/MusicOn"));
    EXPECT_EQ(PlayerPrefs::GetFloat("musicValue"), 0.0f);
    ASSERT_TRUE(Press(panel, "Window/SoundOn"));
    EXPECT_EQ(PlayerPrefs::GetFloat("soundValue"), 0.0f);
    w.RunFrames(1);
    EXPECT_TRUE(settings->OffMusic->activeSelf());
    EXPECT_FALSE(settings->OnSound->activeSelf());
    ASSERT_TRUE(Press(panel, "Window/MusicOff"));
    ASSERT_TRUE(Press(panel, "Window/SoundOff"));
    EXPECT_EQ(PlayerPrefs::GetFloat("musicValue"), 1.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("soundValue"), 1.0f);

    PlayerPrefs::SetFloat("musicValue", 0.5f);  // only exactly 1.0 is on
    w.RunFrames(1);
    EXPECT_TRUE(settings->OffMusic->activeSelf());
    EXPECT_FALSE(settings->OnMusic->activeSelf());
}

TEST_F(SettingsPanelsTest, TheMenuPanelClosesAndItsHomeAndRestartOnlyAskForTheAd) {
    const scenes::MenuSidePanels panels = scenes::BuildMenuSidePanels(canvas);
    IronSourceAdsManager* ads = AdManager();
    Constant::GunSkinActive = true;
    Constant::NextLevel = 1;
    engine::GameObject* panel = Open(panels.settingsPanel);
    const engine::Handle<engine::GameObject> alive(panel);
    engine::Time::SetTimeScale(0.0f);
    ASSERT_TRUE(Press(panel, "Window/HomeBtn"));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(Constant::GunSkinActive);
    EXPECT_EQ(Constant::NextLevel, 1);  // only the pause panel's Home clears it
    EXPECT_EQ(ads->place, "Settings_Home");
    EXPECT_TRUE(sound->uiAudioSource->isPlaying());  // the click
    ASSERT_TRUE(Press(panel, "Window/RestartBtn"));
    EXPECT_EQ(ads->place, "Settings_Restart");
    w.RunFrames(1);
    EXPECT_TRUE(alive);  // nothing to load in the menu: the panel stays

    sound->uiAudioSource->Stop();
    PlayerPrefs::SetFloat("soundValue", 0.0f);
    engine::Time::SetTimeScale(0.0f);
    ASSERT_TRUE(Press(panel, "Window/CloseBtn"));
    EXPECT_FALSE(sound->uiAudioSource->isPlaying());  // no click with the sound off
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    w.RunFrames(1);
    EXPECT_FALSE(alive);
}

TEST_F(SettingsPanelsTest, TheLevelPanelKeepsOnlyTheMusicAndBringsEveryChannelBack) {
    auto* ambience = w.CreateObject("Ambience")->AddComponent<engine::AudioSource>();
    auto* engineSound = w.CreateObject("Engine")->AddComponent<engine::AudioSource>();
    engineSound->SetEnabled(false);  // already off before the pause
    engine::GameObject* panel = Open(scenes::LevelSettingsPanel());
    ASSERT_TRUE(panel->GetComponent<SettingsController>()->isGameplay);
    EXPECT_FALSE(ambience->enabled());
    EXPECT_FALSE(sound->uiAudioSource->enabled());
    EXPECT_TRUE(sound->bgmAudioSource->enabled());

    ASSERT_TRUE(Press(panel, "Window/CloseBtn"));
    for (auto* s : {ambience, engineSound, sound->uiAudioSource.get(), sound->bgmAudioSource.get()})
        EXPECT_TRUE(s->enabled()) << s->gameObject()->name;
}

TEST_F(SettingsPanelsTest, HomeAndRestartLoadThroughTheLevelPanels) {
    struct Case {
        int buildIndex;
        const char* settingsRestart;  // always "Game"
        const char* pauseRestart;     // the level it is in
    };
    for (const Case& c : {Case{3, "Game", "NewGame"}, Case{2, "Game", "Game"}, Case{4, "Game", nullptr}}) {
        ASSERT_NE(EnterLevel("Level" + std::to_string(c.buildIndex), c.buildIndex), nullptr);
        Constant::NextLevel = 1;

        engine::GameObject* settings = Open(scenes::LevelSettingsPanel());
        LoadsAsked();
        ASSERT_TRUE(Press(settings, "Window/RestartBtn"));
        ASSERT_TRUE(Press(settings, "Window/HomeBtn"));
        EXPECT_EQ(LoadsAsked(), (std::vector<std::string>{c.settingsRestart, "Menu"})) << c.buildIndex;
        EXPECT_EQ(Constant::NextLevel, 1);

        auto* pause = w.CreateObject("PausePanel", canvas)->AddComponent<GamePuased>();
        pause->RestartGame();
        std::vector<std::string> restart;
        if (c.pauseRestart) restart.push_back(c.pauseRestart);
        EXPECT_EQ(LoadsAsked(), restart) << c.buildIndex;
        pause->GoToHome();
        EXPECT_EQ(LoadsAsked(), (std::vector<std::string>{"Menu"})) << c.buildIndex;
        EXPECT_EQ(Constant::NextLevel, 0);
    }
}

TEST_F(SettingsPanelsTest, ThePausePanelClosesWithoutAClick) {
    auto* pause = w.CreateObject("PausePanel", canvas)->AddComponent<GamePuased>();
    const engine::Handle<GamePuased> alive(pause);
    engine::Time::SetTimeScale(0.0f);
    pause->Handle_CloseBtn();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(sound->uiAudioSource->isPlaying());
    w.RunFrames(1);
    EXPECT_FALSE(alive);
}

TEST_F(SettingsPanelsTest, APopUpSoundsWhenMadeAndClosesOnOkay) {
    sound->PopUpPanelSound = sound->click;
    PlayerPrefs::SetFloat("soundValue", 0.0f);
    auto* quiet = w.CreateObject("QuietPopUp")->AddComponent<PopSoundHandler>();
    const engine::Handle<PopSoundHandler> alive(quiet);
    EXPECT_FALSE(sound->uiAudioSource->isPlaying());
    PlayerPrefs::SetFloat("soundValue", 1.0f);
    w.CreateObject("PopUp")->AddComponent<PopSoundHandler>();
    EXPECT_TRUE(sound->uiAudioSource->isPlaying());
    quiet->onPress_Okay();
    w.RunFrames(1);
    EXPECT_FALSE(alive);
}

}  // namespace
