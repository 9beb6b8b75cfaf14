/*
 * Checks the settings panels, the pause panel and the pop-up sound handler: what they store, what
 * they silence, and which scene their buttons load. The fixture supplies a sound manager with two
 * channels, a canvas and an in-memory profile; panels are built from the scene templates or added
 * as bare components. The stored "musicValue" and "soundValue", the time scale and the Constant
 * fields are the shared state that most checks turn on. Scene tests keep to one order: register
 * the scenes, enter one, press or call, read Loading, then Arrive.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/iron_source_ads_manager.h"
#include "audio/game_puased.h"
#include "audio/pause_exits.h"
#include "audio/pop_sound_handler.h"
#include "audio/settings_controller.h"
#include "audio/sound_manager.h"
#include "level_ui/ui_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "profile/constant.h"
#include "scenes/level_panels.h"
#include "scenes/menu_side_panels.h"
#include "support/test_world.h"

namespace {

using engine::PlayerPrefs;

class SettingsPanelsTest : public ::testing::Test {
protected:
    SettingsPanelsTest() {
        // The store has to be in place before the SoundManager is added below, because that
        // component writes its first-run switches into the profile.
        PlayerPrefs::SetStore(store.get());
        Constant::ResetForLaunch();
        IronSourceAdsManager::ResetForLaunch();
        engine::GameObject* soundObject = w.CreateObject("SoundManager");
        sound = soundObject->AddComponent<SoundManager>();  // writes the first-run switches
        auto* ui = w.CreateObject("UiChannel", soundObject)->AddComponent<engine::AudioSource>();
        auto* bgm = w.CreateObject("MusicChannel", soundObject)->AddComponent<engine::AudioSource>();
        sound->uiAudioSource = ui;
        sound->bgmAudioSource = bgm;
        // The clip holds real samples, so a channel that has just been told to play it still
        // reports isPlaying when a test looks.
        sound->click = std::make_shared<engine::AudioClip>("click", 8000, std::vector<float>(8000, 0.1f));
        // Tests take isPlaying as proof that a click sounded, so neither channel may start by
        // itself.
        ui->playOnAwake = bgm->playOnAwake = false;
        canvas = w.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }

    engine::GameObject* Open(const engine::Template& t) {
        // The frame lets the new panel's start-up run before a test looks at it. The returned
        // pointer is plain, so tests that close the panel watch it through a Handle instead.
        engine::GameObject* panel = engine::Instantiate(t, canvas);
        w.RunFrames(1);
        return panel;
    }
    static bool Press(engine::GameObject* root, const std::string& path) {
        // False covers three cases: no object at that path, no Button on it, or a button that does
        // not respond.
        engine::GameObject* o = root->Find(path);
        auto* b = o ? o->GetComponent<engine::Button>() : nullptr;
        return b && b->Press();
    }
    // The two level scenes under their build indices, and a third scene with the same
    // panels under another index, each a level canvas with the real level panels; "Menu" is
    // an empty scene to leave to.
    void RegisterLevelScenes() {
        // One builder serves all three level scenes, so they differ only in name and build index.
        // Any difference in what Restart does must come from those.
        auto level = [] {
            engine::GameObject* levelCanvas = engine::World::Current().CreateObject("LevelCanvas");
            levelCanvas->AddComponent<engine::Canvas>();
            scenes::BuildLevelPanels(levelCanvas);
        };
        w.RegisterScene({"Menu", 1, [] { engine::World::Current().CreateObject("MenuStandIn"); }, {}});
        w.RegisterScene({"Game", 2, level, {}});
        w.RegisterScene({"NewGame", 3, level, {}});
        w.RegisterScene({"Elsewhere", 4, level, {}});
    }
    // Enters a scene as its first frame sees it; the pause panel is put on its level canvas.
    GamePuased* EnterWithPausePanel(const std::string& name) {
        // The checks here are EXPECT because ASSERT cannot be used in a function that returns a
        // value. Callers assert on the returned pointer instead.
        EXPECT_TRUE(w.ActivateNow(name));
        w.RunFrames(1);
        engine::GameObject* levelCanvas = w.FindAny("LevelCanvas");
        EXPECT_NE(levelCanvas, nullptr);
        EXPECT_TRUE(UI_Manager::instance) << "the level panels are up";
        return levelCanvas ? w.CreateObject("PausePanel", levelCanvas)->AddComponent<GamePuased>() : nullptr;
    }
    // The level settings panel, opened with the level's own settings button.
    engine::GameObject* OpenLevelSettings() {
        // Goes through the level's own button because that path also stops the clock, which the
        // callers check.
        EXPECT_TRUE(Press(w.FindAny("LevelCanvas"), "UI_Manager/SettingsBtn"));
        auto* settings = engine::FindObjectOfType<SettingsController>();
        EXPECT_NE(settings, nullptr);
        return settings ? settings->gameObject() : nullptr;
    }
    // The scene a load started from here is going to, or "" for none.
    static std::string Loading() {
        // The load is recorded on the current scene's UI_Manager, so this must be read before
        // Arrive, while that scene is still up. An absent manager and an absent load both give "".
        auto ui = UI_Manager::instance;
        return ui && ui->operation ? ui->operation->sceneName : std::string{};
    }
    // Lets a started load finish; the name of the active scene afterwards.
    std::string Arrive() {
        // With no load under way this just lets time pass, and the name returned is that of the
        // scene already active.
        w.RunFor(0.5);
        engine::Scene* active = engine::SceneManager::GetActiveScene();
        return active ? active->name() : std::string{};
    }
    IronSourceAdsManager* AdManager() {
        auto* ads = w.CreateObject("AdsManager")->AddComponent<IronSourceAdsManager>();
        // Links the manager to the static slot through which the panels ask for an interstitial. A
        // test can then read the requested placement from the manager's place field.
        InterstitialPlacement::ads.Connect(ads);
        return ads;
    }

    // Declared before the world, so it is destroyed after it and outlives the components that use
    // the profile.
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
    // A new profile starts with the music on, from the first-run switches the SoundManager wrote.
    EXPECT_TRUE(settings->OnMusic->activeSelf());
    EXPECT_FALSE(settings->OffMusic->activeSelf());

    // The buttons are named for the state they show, not for what they do: pressing MusicOn turns
    // the music off and stores 0.
    ASSERT_TRUE(Press(panel, "Window/MusicOn"));
    EXPECT_EQ(PlayerPrefs::GetFloat("musicValue"), 0.0f);
    ASSERT_TRUE(Press(panel, "Window/SoundOn"));
    EXPECT_EQ(PlayerPrefs::GetFloat("soundValue"), 0.0f);
    // The stored value changes with the press, but the icons are compared only after a frame.
    w.RunFrames(1);
    EXPECT_TRUE(settings->OffMusic->activeSelf());
    EXPECT_FALSE(settings->OnSound->activeSelf());
    ASSERT_TRUE(Press(panel, "Window/MusicOff"));
    ASSERT_TRUE(Press(panel, "Window/SoundOff"));
    EXPECT_EQ(PlayerPrefs::GetFloat("musicValue"), 1.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("soundValue"), 1.0f);

    // Written straight to the profile, with no press. The panel still follows, so its icons come
    // from the stored value and not from a state of its own.
    PlayerPrefs::SetFloat("musicValue", 0.5f);  // only exactly 1.0 is on
    w.RunFrames(1);
    EXPECT_TRUE(settings->OffMusic->activeSelf());
    EXPECT_FALSE(settings->OnMusic->activeSelf());
}

TEST_F(SettingsPanelsTest, TheMenuPanelClosesAndItsHomeAndRestartOnlyAskForTheAd) {
    const scenes::MenuSidePanels panels = scenes::BuildMenuSidePanels(canvas);
    IronSourceAdsManager* ads = AdManager();
    // Two marks for Home to meet: it must clear the first and leave the second alone.
    Constant::GunSkinActive = true;
    Constant::NextLevel = 1;
    engine::GameObject* panel = Open(panels.settingsPanel);
    const engine::Handle<engine::GameObject> alive(panel);
    // Stopped by hand so that the 1.0 after the press shows the button itself set the clock going.
    engine::Time::SetTimeScale(0.0f);
    ASSERT_TRUE(Press(panel, "Window/HomeBtn"));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(Constant::GunSkinActive);
    EXPECT_EQ(Constant::NextLevel, 1);  // only the pause panel's Home clears it
    EXPECT_EQ(ads->place, "Settings_Home");
    EXPECT_TRUE(sound->uiAudioSource->isPlaying());  // the click
    ASSERT_TRUE(Press(panel, "Window/RestartBtn"));
    EXPECT_EQ(ads->place, "Settings_Restart");
    // A closed panel is gone only after a frame, so the handle proves nothing until one has run.
    w.RunFrames(1);
    EXPECT_TRUE(alive);  // nothing to load in the menu: the panel stays

    // Ends the click from the earlier presses. Otherwise the silence expected after Close could
    // not be told from a sound still playing.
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
    // These two sources lie outside the SoundManager, which shows that the panel reaches every
    // source in the world and not just the manager's channels.
    auto* ambience = w.CreateObject("Ambience")->AddComponent<engine::AudioSource>();
    auto* engineSound = w.CreateObject("Engine")->AddComponent<engine::AudioSource>();
    engineSound->SetEnabled(false);  // already off before the pause
    engine::GameObject* panel = Open(scenes::LevelSettingsPanel());
    // This flag sets the level's panel apart from the menu's, where it is false.
    ASSERT_TRUE(panel->GetComponent<SettingsController>()->isGameplay);
    EXPECT_FALSE(ambience->enabled());
    EXPECT_FALSE(sound->uiAudioSource->enabled());
    EXPECT_TRUE(sound->bgmAudioSource->enabled());

    ASSERT_TRUE(Press(panel, "Window/CloseBtn"));
    // Closing switches on all four sources, including the engine sound that was off beforehand.
    // The earlier state is not remembered.
    for (auto* s : {ambience, engineSound, sound->uiAudioSource.get(), sound->bgmAudioSource.get()})
        EXPECT_TRUE(s->enabled()) << s->gameObject()->name;
}

TEST_F(SettingsPanelsTest, HomeAndRestartLoadThroughTheLevelPanels) {
    RegisterLevelScenes();
    // Build indices 2 and 3 are levels the pause panel can restart; index 4 is not. "NewGame" and
    // "Elsewhere" also show that the settings panel's Restart goes to "Game" rather than back to
    // the current scene.
    const struct {
        const char* scene;
        const char* pauseRestart;  // the level it is in, by build index; "" for none
    } cases[] = {{"NewGame", "NewGame"}, {"Game", "Game"}, {"Elsewhere", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        // The settings panel's Restart always loads "Game"; its Home leaves NextLevel alone.
        ASSERT_NE(EnterWithPausePanel(c.scene), nullptr);
        engine::GameObject* settings = OpenLevelSettings();
        ASSERT_NE(settings, nullptr);
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        ASSERT_TRUE(Press(settings, "Window/RestartBtn"));
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_EQ(Loading(), "Game");
        EXPECT_EQ(Arrive(), "Game");

        // The scene is entered again before each button, since the load before it has left for
        // another scene.
        ASSERT_NE(EnterWithPausePanel(c.scene), nullptr);
        Constant::NextLevel = 1;
        settings = OpenLevelSettings();
        ASSERT_NE(settings, nullptr);
        ASSERT_TRUE(Press(settings, "Window/HomeBtn"));
        EXPECT_EQ(Loading(), "Menu");
        EXPECT_EQ(Arrive(), "Menu");
        EXPECT_EQ(Constant::NextLevel, 1);

        // The pause panel's Restart reloads the level it is in; its Home clears NextLevel.
        GamePuased* pause = EnterWithPausePanel(c.scene);
        ASSERT_NE(pause, nullptr);
        // The pause panel was added directly and no level button was pressed, so the clock is
        // stopped by hand here.
        engine::Time::SetTimeScale(0.0f);
        pause->RestartGame();
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        // In "Elsewhere" the expected name is "": the clock runs again but no load starts, so the
        // next line expects to be in "Elsewhere" still.
        EXPECT_EQ(Loading(), c.pauseRestart);
        EXPECT_EQ(Arrive(), *c.pauseRestart ? c.pauseRestart : c.scene);

        pause = EnterWithPausePanel(c.scene);
        ASSERT_NE(pause, nullptr);
        // Set to 1 again so that the 0 below can only come from the pause panel's Home.
        Constant::NextLevel = 1;
        pause->GoToHome();
        EXPECT_EQ(Loading(), "Menu");
        EXPECT_EQ(Constant::NextLevel, 0);
        EXPECT_EQ(Arrive(), "Menu");
    }
}

TEST_F(SettingsPanelsTest, ThePausePanelClosesWithoutAClick) {
    auto* pause = w.CreateObject("PausePanel", canvas)->AddComponent<GamePuased>();
    const engine::Handle<GamePuased> alive(pause);
    engine::Time::SetTimeScale(0.0f);
    pause->Handle_CloseBtn();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // The sound switch is still on from the first run, so the silence belongs to this panel and
    // not to the setting.
    EXPECT_FALSE(sound->uiAudioSource->isPlaying());
    w.RunFrames(1);
    EXPECT_FALSE(alive);
}

TEST_F(SettingsPanelsTest, APopUpSoundsWhenMadeAndClosesOnOkay) {
    // The fixture sets no pop-up clip, so the click stands in. Without one, silence would say
    // nothing about the switch.
    sound->PopUpPanelSound = sound->click;
    PlayerPrefs::SetFloat("soundValue", 0.0f);
    // No frame runs between adding the component and the check, so the sound has to start as the
    // component is made. The switch is read at that moment too.
    auto* quiet = w.CreateObject("QuietPopUp")->AddComponent<PopSoundHandler>();
    const engine::Handle<PopSoundHandler> alive(quiet);
    EXPECT_FALSE(sound->uiAudioSource->isPlaying());
    PlayerPrefs::SetFloat("soundValue", 1.0f);
    w.CreateObject("PopUp")->AddComponent<PopSoundHandler>();
    EXPECT_TRUE(sound->uiAudioSource->isPlaying());
    // Closes only the first pop-up, the one that opened silently, which shows that OK does not
    // depend on the sound having played.
    quiet->onPress_Okay();
    w.RunFrames(1);
    EXPECT_FALSE(alive);
}

}  // namespace
