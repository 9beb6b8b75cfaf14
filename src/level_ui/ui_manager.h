// The panel controller of a level scene. It runs the timed offer cycle (a countdown banner,
// then the weapon trial or the special offer, alternating across levels and launches), the
// failure sequence with its revive video, the exits from a finished level, the settings panel
// and scene loads behind the loading screen. It also owns the widgets other level components
// write into: the kill announcement, the letter counter and the boss introduction.
//
// Every timer here is a delayed call on game time, so a pop-up that stops the clock holds
// them all.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audio/pause_exits.h"
#include "level/level_screen.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/core/template.h"

namespace engine {
class Image;
class Text;
class ThirdPersonController;
}  // namespace engine

class UI_Manager : public engine::Component, public LevelScreen, public SceneLoading {
    COMPONENT(UI_Manager)
public:
    engine::Handle<engine::GameObject> LoadingPanel;       // may be unset
    engine::Handle<engine::GameObject> failPanel;          // revive and restart
    engine::Template settingsPanel;                        // copied in when settings open
    engine::Template pausePanel;                           // copied in by the pause button
    engine::Handle<engine::GameObject> AimCanvas;          // hidden when the fail panel opens
    engine::Handle<engine::GameObject> BossPanel;          // shown by the level controller
    engine::Handle<engine::GameObject> TrialpopUp;         // the weapon trial
    engine::Handle<engine::GameObject> SpecialOfferPanel;  // the three-in-one offer
    engine::Handle<engine::GameObject> timeAd;             // the countdown banner
    engine::Handle<engine::Image> loadingBar;
    engine::Handle<engine::Text> loadingText;
    engine::Handle<engine::Text> DieStateText;      // kill announcement
    engine::Handle<engine::Text> RemainingCoinBox;  // letters still to pick up
    engine::Handle<engine::Text> timeAdText;
    engine::Handle<engine::Text> BossNameText;
    std::vector<std::string> NewGunSkins;  // weapon-slot icons while a gun skin is in use
    std::vector<engine::Handle<engine::GameObject>> BossImgs;
    std::shared_ptr<engine::AsyncOperation> operation;  // the last load started here
    engine::Handle<engine::ThirdPersonController> tp;   // takes the revive health
    static engine::Handle<UI_Manager> instance;
    int32_t timer = 5;                   // seconds on the banner
    float LevelTime = 0.0f;              // from level start (and each pop-up's end) to the next countdown
    std::vector<std::string> DeathText;  // kill announcements; entry 4 is the head shot
    int32_t minRange = 0;                // announcement index range, upper bound exclusive
    int32_t MaxRange = 0;

    void Awake() override;
    void Start() override;

    // ---- offer cycle
    void ShowAd();
    void DecreaseTimer();
    void ShowTrialpopUp();
    void ShowAdNow();
    void StartTimerAgain();

    void OpenSettings();
    // The pause button: the second pause panel (Home, Restart, Close), with the clock stopped
    // until it closes.
    void OpenPause();

    // ---- failure
    void OnFailPanel();
    void OnFailPanel2();
    void Handle_RevivePlayer();
    void SetReward();
    void Handler_Fail_NoThanks();

    // ---- leaving a finished level
    void Handler_NoThanks();
    void Handler_Home();

    void UpdateText() override;
    void LoadSceneAsync(std::string sceneName) override;
    engine::Routine LoadSceneCoroutine(std::string sceneName);

    // A scene load started here has not finished yet: the level is being left.
    bool LoadUnderWay() const;

    // ---- what the level shows here
    AnnouncementRange RandomAnnouncements() const override;
    void Announce(int32_t index) override;
    void ClearAnnouncementAfter(float seconds) override;
    void IntroduceBoss(int32_t portrait, std::string_view name) override;
    std::optional<std::string> GunSkinIcon(int32_t skin) const override;

private:
    void ShowTimerText();
};
