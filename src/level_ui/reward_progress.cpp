/*
 * Plays one step of a saved progress towards a gun and then offers the gun or moves on. Awake
 * starts a coroutine that lowers a cover image three times and raises a percentage twice, then
 * waits for a button if the cover is gone or closes the panel by itself. Declining leads to the
 * complete panel; claiming requests a video whose reward selects the gun, resets the progress and
 * loads the game scene. Cover and percentage are separate stored values, and only the cover
 * decides whether the gun is offered.
 */
#include "level_ui/reward_progress.h"

#include <string>

#include "ads/iron_source_ads_manager.h"
#include "level/game_manager.h"
#include "level/npc_spawner.h"
#include "level_ui/panel_helpers.h"
#include "platform/core/reflection.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "profile/profile_keys.h"

using engine::PlayerPrefs;

namespace {
// One win lowers the cover by 0.21. From a full 1.0 it goes 0.79, 0.58, 0.37, 0.16, -0.05, so the
// fifth win uncovers the gun, just as the percentage reaches 5 x 20 = 100. Change the two steps
// together, or the text and the offer drift apart.
constexpr float kCoverStep = 0.07f;   // three steps per won level
constexpr int32_t kPercentStep = 10;  // two steps per won level
constexpr int32_t kRewardGun = 2;     // the shotgun
constexpr int kGameBuildIndex = 2;
}  // namespace

void RewardProgress::Awake() {
    // The victory's slow motion ends here.
    engine::Time::SetTimeScale(1.0f);
    StartCoroutine(ShowProgress());
}

void RewardProgress::LowerCover() {
    // Each step is stored before it is shown, so steps already played count even if the panel
    // closes halfway.
    PlayerPrefs::SetFloat(keys::BackImgProgress, PlayerPrefs::GetFloat(keys::BackImgProgress) - kCoverStep);
    if (auto* cover = BlackGunImg.get()) cover->fillAmount = PlayerPrefs::GetFloat(keys::BackImgProgress);
}

engine::Routine RewardProgress::ShowProgress() {
    // Starts from the values stored before this win, so the steps below are seen as a change.
    if (auto* text = percentageText.get()) text->text = std::to_string(PlayerPrefs::GetInt(keys::RewardProgress)) + "%";
    if (auto* cover = BlackGunImg.get()) cover->fillAmount = PlayerPrefs::GetFloat(keys::BackImgProgress);
    co_await engine::WaitForSeconds{1.0f};

    LowerCover();
    co_await engine::WaitForSeconds{0.1f};

    LowerCover();
    level_ui::AddToInt(keys::RewardProgress, kPercentStep);
    co_await engine::WaitForSeconds{0.1f};

    LowerCover();
    level_ui::AddToInt(keys::RewardProgress, kPercentStep);
    // A declined gun keeps counting past 100; the panel never shows more than that.
    const int32_t percent = PlayerPrefs::GetInt(keys::RewardProgress);
    if (auto* text = percentageText.get()) text->text = percent <= 100 ? std::to_string(percent) + "%" : "100%";

    // The steps do not land on zero exactly, so the test has to include values below it.
    const bool uncovered = PlayerPrefs::GetFloat(keys::BackImgProgress) <= 0.0f;
    level_ui::SetShown(claimButton, uncovered);
    level_ui::SetShown(NoThanksBtn, uncovered);
    level_ui::SetShown(RewardImg1, !uncovered);
    level_ui::SetShown(RewardImg, uncovered);
    level_ui::SetShown(coveredHint, !uncovered);
    // Ending here skips the automatic decline below.
    if (uncovered) co_return;  // the panel waits for a button

    co_await engine::WaitForSeconds{2.0f};
    OnPress_NoThanks();
}

void RewardProgress::OnPress_NoThanks() {
    // A player who died meanwhile gets no complete panel.
    auto manager = GameManager::instance;
    // Without a GameManager the level counts as not failed. The panel itself is hidden in either
    // case.
    if (!(manager && manager->LevelFail))
        if (auto spawner = NPCSpawner::instance) level_ui::SetShown(spawner->completePanel, true);
    gameObject()->SetActive(false);
}

void RewardProgress::OnPress_ClaimButton() { Handler_RewardedBtnForGunGeneral(); }

void RewardProgress::Handler_RewardedBtnForGunGeneral() {
    auto ads = IronSourceAdsManager::Instance;
    if (!ads) return;
    // The handle is tested when the reward arrives, so a callback that outlives the panel does
    // nothing.
    engine::Handle<RewardProgress> self(this);
    ads->ShowRewardedVideo(
        [self] {
            if (auto panel = self) panel->EnableNextScreen();
        },
        "GunRewardedVideo");
    // Sent right after the request, whether or not a reward follows; the name comes out as
    // "gun_rv_2".
    ads->SendFirebaseEvent("gun_rv_" + std::to_string(kRewardGun));
}

void RewardProgress::EnableNextScreen() {
    PlayerPrefs::SetInt(keys::selectedWeapon, kRewardGun);
    // Full cover and 0 percent go together: resetting only one would leave the text out of step
    // with the cover in the next round.
    PlayerPrefs::SetFloat(keys::BackImgProgress, 1.0f);
    PlayerPrefs::SetInt(keys::RewardProgress, 0);
    // The same level again, with the new gun: no coins, no level change.
    engine::SceneManager::LoadScene(kGameBuildIndex);
    gameObject()->SetActive(false);
}

REFLECT(RewardProgress) {
    r.Field("claimButton", &RewardProgress::claimButton);
    r.Field("NoThanksBtn", &RewardProgress::NoThanksBtn);
    r.Field("RewardImg1", &RewardProgress::RewardImg1);
    r.Field("RewardImg", &RewardProgress::RewardImg);
    r.Field("BlackGunImg", &RewardProgress::BlackGunImg);
    r.Field("percentageText", &RewardProgress::percentageText);
    r.Field("coveredHint", &RewardProgress::coveredHint);
    r.Op("OnPress_NoThanks", &RewardProgress::OnPress_NoThanks);
    r.Op("OnPress_ClaimButton", &RewardProgress::OnPress_ClaimButton);
    r.Op("Handler_RewardedBtnForGunGeneral", &RewardProgress::Handler_RewardedBtnForGunGeneral);
    r.Op("EnableNextScreen", &RewardProgress::EnableNextScreen);
}
