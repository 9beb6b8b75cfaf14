/*
 * Drives the panels of a level scene, mostly through delayed calls. Start sets the clock running
 * and schedules ShowAd, which starts the countdown and the pop-up; the pop-ups come back through
 * StartTimerAgain or ShowAdNow, and those schedule the next ShowAd. Failure runs beside this
 * cycle: the LevelFail flag of GameManager is raised first and read again after a delay, so
 * SetReward can lower it in between. Scene changes go through LoadSceneAsync, which cancels the
 * delayed calls and uses the operation field to refuse a second load.
 */
#include "level_ui/ui_manager.h"

#include "ads/iron_source_ads_manager.h"
#include "level/game_manager.h"
#include "level/npc_spawner.h"
#include "level_ui/panel_helpers.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/prefs/player_prefs.h"
#include "platform/shooter/third_person_controller.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "profile/constant.h"
#include "profile/loading_screen.h"
#include "profile/profile_keys.h"

engine::Handle<UI_Manager> UI_Manager::instance;

namespace {
constexpr int32_t kBannerSeconds = 5;
constexpr float kTimerStep = 1.0f;
// One step longer than the banner: it reads 05 at once, 04 after one second and 00 after five, so
// 00 stays up for a full second before the pop-up opens at six.
constexpr float kPopUpDelay = 6.0f;
constexpr float kFailPanelDelay = 3.0f;
constexpr float kReviveHealth = 200.0f;

// A scene without a spawner counts as not completed.
bool LevelCompleted() {
    auto spawner = NPCSpawner::instance;
    return spawner && spawner->completed;
}
}  // namespace

void UI_Manager::Awake() {
    // An instance that is already set is kept; a later manager does not replace it.
    if (!instance) instance = this;
    if (auto* text = DieStateText.get()) text->text.clear();
    // The counter is static and outlives the scene, so without this reset a new attempt would
    // start with what the last one left.
    Constant::RemainingCoinBoxCounter = 5;
}

void UI_Manager::Start() {
    // Whatever stopped the clock in the attempt before (a pop-up, a pause) is gone with it.
    engine::Time::SetTimeScale(1.0f);
    Invoke(&UI_Manager::ShowAd, LevelTime);
    if (auto ads = IronSourceAdsManager::Instance)
        ads->SendFirebaseEvent("lvl_" + level_ui::LevelNumberText() + "_start");
}

// ---------------------------------------------------------------- offer cycle

void UI_Manager::ShowTimerText() {
    // The fixed "0" in front makes the single digits read 05 ... 00.
    if (auto* text = timeAdText.get()) text->text = "TrialPopUp in 0" + std::to_string(timer) + " seconds";
}

// Schedules the banner's ticks and the pop-up separately, both from this moment, so kTimerStep,
// kBannerSeconds and kPopUpDelay have to be changed together.
void UI_Manager::ShowAd() {
    level_ui::SetShown(timeAd, true);
    ShowTimerText();
    Invoke(&UI_Manager::DecreaseTimer, kTimerStep);
    Invoke(&UI_Manager::ShowTrialpopUp, kPopUpDelay);
}

// Reschedules itself once per step. The call that finds 0 ends the chain and puts 5 back without
// redrawing the text, so the next ShowAd starts from a full count.
void UI_Manager::DecreaseTimer() {
    if (timer >= 1) {
        timer -= 1;
        ShowTimerText();
        Invoke(&UI_Manager::DecreaseTimer, kTimerStep);
    } else {
        timer = kBannerSeconds;
    }
}

void UI_Manager::ShowTrialpopUp() {
    // The stored switch makes the two pop-ups alternate across levels and launches.
    if (engine::PlayerPrefs::GetInt(keys::SpecialOfferPanel) != 0) {
        engine::PlayerPrefs::SetInt(keys::SpecialOfferPanel, 0);
        level_ui::SetShown(SpecialOfferPanel, true);
    } else {
        // A stored 0 opens the weapon trial and stores 1, so the next countdown ends in the
        // special offer, which stores 0 again.
        engine::PlayerPrefs::SetInt(keys::SpecialOfferPanel, 1);
        level_ui::SetShown(TrialpopUp, true);
    }
}

// The way out for a declined pop-up. The interstitial is skipped once the level is won or when
// there is no ads manager, but the cycle restarts either way.
void UI_Manager::ShowAdNow() {
    engine::Time::SetTimeScale(1.0f);
    if (auto ads = IronSourceAdsManager::Instance; ads && !LevelCompleted()) ads->ShowInterstitial("Timed_Ad");
    StartTimerAgain();
}

// Hides the banner and both pop-ups, so callers need not know which one was open. LevelTime is
// then counted from this moment, not from the start of the level.
void UI_Manager::StartTimerAgain() {
    engine::Time::SetTimeScale(1.0f);
    level_ui::SetShown(timeAd, false);
    level_ui::SetShown(TrialpopUp, false);
    level_ui::SetShown(SpecialOfferPanel, false);
    Invoke(&UI_Manager::ShowAd, LevelTime);
}

void UI_Manager::OpenSettings() {
    // The panel carries its own canvas, drawn over the level's; it restores the clock on close.
    engine::Instantiate(settingsPanel);
    engine::Time::SetTimeScale(0.0f);
}

void UI_Manager::OpenPause() {
    // Like settings: its own canvas over the level's, and Close puts the clock back.
    if (!pausePanel) return;
    engine::Instantiate(pausePanel);
    engine::Time::SetTimeScale(0.0f);
}

// ---------------------------------------------------------------- failure

void UI_Manager::OnFailPanel() {
    engine::Log("Dead");
    // Raised at once, not when the panel opens, because OnFailPanel2 reads it after the delay to
    // tell whether a revive came first.
    if (auto manager = GameManager::instance) manager->LevelFail = true;
    Invoke(&UI_Manager::OnFailPanel2, kFailPanelDelay);
}

void UI_Manager::OnFailPanel2() {
    // A revive inside the three seconds cancels the panel.
    if (auto manager = GameManager::instance; manager && !manager->LevelFail) return;
    // Reached also when there is no GameManager: without a flag to read, the panel opens.
    level_ui::SetShown(failPanel, true);
    level_ui::SetShown(AimCanvas, false);
    if (auto ads = IronSourceAdsManager::Instance)
        ads->SendFirebaseEvent("lvl_" + level_ui::LevelNumberText() + "_fail");
}

void UI_Manager::Handle_RevivePlayer() {
    auto ads = IronSourceAdsManager::Instance;
    // Without an ads manager the press does nothing and the fail panel stays open.
    if (!ads) return;
    engine::Handle<UI_Manager> self(this);
    ads->ShowRewardedVideo(
        [self] {
            if (auto ui = self) ui->SetReward();
        },
        "Revive_RV");
}

void UI_Manager::SetReward() {
    // Lowering the flag also makes an OnFailPanel2 that is still waiting return without opening
    // the panel.
    if (auto manager = GameManager::instance) manager->LevelFail = false;
    if (auto player = tp) player->AddHealth(kReviveHealth);
    if (auto spawner = NPCSpawner::instance) spawner->EnableControls();
    level_ui::SetShown(failPanel, false);
}

// Leaves the stored level number alone, unlike Handler_NoThanks, which adds 1 to it.
void UI_Manager::Handler_Fail_NoThanks() { LoadSceneAsync("Game"); }

// ---------------------------------------------------------------- leaving a finished level

void UI_Manager::Handler_NoThanks() {
    // A second exit while the menu loads (a double tap, a reward arriving after the decline)
    // must not count the level twice.
    if (LoadUnderWay()) return;
    // The count is stored before the load is requested, so the check above cannot be left to
    // LoadSceneAsync: its own refusal would come after the level had been counted.
    level_ui::AddToInt(keys::selectedLevel, 1);
    Constant::NextLevel = 1;
    LoadSceneAsync("Menu");
}

void UI_Manager::Handler_Home() {
    // Handler_NoThanks makes the same check, but only after the interstitial; this one keeps a
    // second tap from asking for another ad.
    if (LoadUnderWay()) return;
    if (auto ads = IronSourceAdsManager::Instance) ads->ShowInterstitial("Level-Complete");
    Handler_NoThanks();
}

// ---------------------------------------------------------------- the rest

void UI_Manager::UpdateText() {
    if (auto* text = RemainingCoinBox.get()) text->text = std::to_string(Constant::RemainingCoinBoxCounter);
}

LevelScreen::AnnouncementRange UI_Manager::RandomAnnouncements() const { return {minRange, MaxRange}; }

// An index outside DeathText leaves the current text standing: with five entries, -1 and 5 are
// ignored and 4 shows the last one.
void UI_Manager::Announce(int32_t index) {
    engine::Text* text = DieStateText.get();
    if (text && index >= 0 && static_cast<size_t>(index) < DeathText.size())
        text->text = DeathText[static_cast<size_t>(index)];
}

void UI_Manager::ClearAnnouncementAfter(float seconds) {
    // The delayed call belongs to the text, so it runs only while the text exists.
    if (engine::Text* text = DieStateText.get()) text->InvokeFn([text] { text->text.clear(); }, seconds);
}

// A negative portrait opens the panel but leaves portraits and name as they were. One past the end
// of BossImgs, such as 3 with three images, still sets the name.
void UI_Manager::IntroduceBoss(int32_t portrait, std::string_view name) {
    if (engine::GameObject* panel = BossPanel.get()) panel->SetActive(true);
    if (portrait < 0) return;
    if (static_cast<size_t>(portrait) < BossImgs.size())
        if (engine::GameObject* image = BossImgs[static_cast<size_t>(portrait)].get()) image->SetActive(true);
    if (engine::Text* text = BossNameText.get()) text->text = std::string(name);
}

// An index outside NewGunSkins gives nullopt, so the caller has to handle having no icon.
std::optional<std::string> UI_Manager::GunSkinIcon(int32_t skin) const {
    if (skin < 0 || static_cast<size_t>(skin) >= NewGunSkins.size()) return std::nullopt;
    return NewGunSkins[static_cast<size_t>(skin)];
}

// False before the first load, while operation is still null, and again once that load is done.
// When it is true, operation can be dereferenced.
bool UI_Manager::LoadUnderWay() const { return operation && !operation->isDone; }

// The first load wins; a request made while it runs is logged and dropped, not queued. Cancelling
// the delayed calls also drops a waiting fail panel, so no failure event is sent for a level
// already being left.
void UI_Manager::LoadSceneAsync(std::string sceneName) {
    if (LoadUnderWay()) {
        engine::Log("UI_Manager: '" + operation->sceneName + "' is already loading; '" + sceneName +
                    "' is not started");
        return;
    }
    // The level being left opens no more pop-ups behind the loading screen.
    CancelInvoke();
    level_ui::SetShown(LoadingPanel, true);
    StartCoroutine(LoadSceneCoroutine(std::move(sceneName)));
}

engine::Routine UI_Manager::LoadSceneCoroutine(std::string sceneName) {
    // The operation field is handed over along with the loading widgets, so that LoadUnderWay can
    // follow this load.
    return LoadingRoutine(std::move(sceneName), loadingBar, loadingText, operation);
}

REFLECT(UI_Manager) {
    r.Field("LoadingPanel", &UI_Manager::LoadingPanel);
    r.Field("failPanel", &UI_Manager::failPanel);
    r.Field("settingsPanel", &UI_Manager::settingsPanel);
    r.Field("pausePanel", &UI_Manager::pausePanel);
    r.Field("AimCanvas", &UI_Manager::AimCanvas);
    r.Field("BossPanel", &UI_Manager::BossPanel);
    r.Field("TrialpopUp", &UI_Manager::TrialpopUp);
    r.Field("SpecialOfferPanel", &UI_Manager::SpecialOfferPanel);
    r.Field("timeAd", &UI_Manager::timeAd);
    r.Field("loadingBar", &UI_Manager::loadingBar);
    r.Field("loadingText", &UI_Manager::loadingText);
    r.Field("DieStateText", &UI_Manager::DieStateText);
    r.Field("RemainingCoinBox", &UI_Manager::RemainingCoinBox);
    r.Field("timeAdText", &UI_Manager::timeAdText);
    r.Field("BossNameText", &UI_Manager::BossNameText);
    r.Field("NewGunSkins", &UI_Manager::NewGunSkins);
    r.Field("BossImgs", &UI_Manager::BossImgs);
    r.Field("operation", &UI_Manager::operation);
    r.Field("tp", &UI_Manager::tp);
    // The instance is static, not a member of the object, so it is exposed through a getter
    // instead of a field.
    r.Getter<engine::Handle<UI_Manager>>("instance", [](UI_Manager&) { return UI_Manager::instance; });
    r.Field("timer", &UI_Manager::timer);
    r.Field("LevelTime", &UI_Manager::LevelTime);
    r.Field("DeathText", &UI_Manager::DeathText);
    r.Field("minRange", &UI_Manager::minRange);
    r.Field("MaxRange", &UI_Manager::MaxRange);
    r.Op("ShowAd", &UI_Manager::ShowAd);
    r.Op("DecreaseTimer", &UI_Manager::DecreaseTimer);
    r.Op("ShowTrialpopUp", &UI_Manager::ShowTrialpopUp);
    r.Op("ShowAdNow", &UI_Manager::ShowAdNow);
    r.Op("StartTimerAgain", &UI_Manager::StartTimerAgain);
    r.Op("OpenSettings", &UI_Manager::OpenSettings);
    r.Op("OpenPause", &UI_Manager::OpenPause);
    r.Op("OnFailPanel", &UI_Manager::OnFailPanel);
    r.Op("OnFailPanel2", &UI_Manager::OnFailPanel2);
    r.Op("Handle_RevivePlayer", &UI_Manager::Handle_RevivePlayer);
    r.Op("SetReward", &UI_Manager::SetReward);
    r.Op("Handler_Fail_NoThanks", &UI_Manager::Handler_Fail_NoThanks);
    r.Op("Handler_NoThanks", &UI_Manager::Handler_NoThanks);
    r.Op("Handler_Home", &UI_Manager::Handler_Home);
    r.Op("UpdateText", &UI_Manager::UpdateText);
    r.Op("LoadSceneAsync", &UI_Manager::LoadSceneAsync);
    r.Op("LoadSceneCoroutine", &UI_Manager::LoadSceneCoroutine);
}
