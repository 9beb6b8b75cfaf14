#include "level_ui/complete_reward.h"

#include <array>
#include <string>

#include "ads/iron_source_ads_manager.h"
#include "level/game_manager.h"
#include "level_ui/panel_helpers.h"
#include "level_ui/ui_manager.h"
#include "platform/core/reflection.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/text.h"
#include "profile/balance.h"
#include "profile/profile_keys.h"

using engine::PlayerPrefs;

namespace {
constexpr std::array<int32_t, 5> kMultipliers = {1, 3, 5, 8, 10};

void Show(const engine::Handle<engine::Text>& text, int32_t value) {
    if (auto* t = text.get()) t->text = std::to_string(value);
}
}  // namespace

void CompleteReward::Start() {
    level_ui::AddToInt(keys::Levels, 1);
    rewardGiven = false;
    // The first step runs before the base reward is known: it lights x1 and computes 0.
    EnableObjectsWithDelay();
    if (auto manager = GameManager::instance) {
        reward = manager->GetReward();
        Show(killedText, manager->killedEnemies);
        Show(HeadShot, manager->headshots);
    }
    dummy = reward;
    Show(rewardText, reward);
    // The base reward is the player's whatever happens next.
    Balance::Add(keys::score, reward);

    if (PlayerPrefs::GetInt(keys::FirstHighScore) == 0) {
        PlayerPrefs::SetInt(keys::FirstHighScore, 1);
        PlayerPrefs::SetInt(keys::NewHighestScore, reward);
    } else if (reward > PlayerPrefs::GetInt(keys::NewHighestScore)) {
        PlayerPrefs::SetInt(keys::NewHighestScore, reward);
    }
    Show(higestScore, PlayerPrefs::GetInt(keys::NewHighestScore));
}

void CompleteReward::EnableObjectsWithDelay() {
    // The shown amount trails the highlight by one step; `reward` always matches the light.
    Show(rewardText, reward);
    if (x < 0 || x >= static_cast<int32_t>(kMultipliers.size())) x = 0;  // written from outside
    for (size_t i = 0; i < kMultipliers.size() && i < glows.size(); ++i)
        level_ui::SetShown(glows[i], static_cast<int32_t>(i) == x);
    reward = level_ui::ClampToInt(int64_t{dummy} * kMultipliers[static_cast<size_t>(x)]);
    x = x == 4 ? 0 : x + 1;
    if (!rewardGiven) Invoke(&CompleteReward::EnableObjectsWithDelay, delay);
}

void CompleteReward::HandleRewardedVideo() {
    auto ads = IronSourceAdsManager::Instance;
    if (!ads) return;
    engine::Handle<CompleteReward> self(this);
    ads->ShowRewardedVideo(
        [self] {
            if (auto panel = self) panel->SetReward();
        },
        "CompleteRV");
}

void CompleteReward::SetReward() {
    // One multiplied payout per panel, however many videos end while the menu loads.
    if (rewardGiven) return;
    rewardGiven = true;
    // Paid on top of the base already paid: the multiplier lit as the reward arrives.
    Balance::Add(keys::score, reward);
    if (auto ui = UI_Manager::instance) ui->Handler_NoThanks();
}

REFLECT(CompleteReward) {
    r.Field("glows", &CompleteReward::glows);
    r.Field("delay", &CompleteReward::delay);
    r.Field("x", &CompleteReward::x);
    r.Field("reward", &CompleteReward::reward);
    r.Field("dummy", &CompleteReward::dummy);
    r.Field("rewardText", &CompleteReward::rewardText);
    r.Field("killedText", &CompleteReward::killedText);
    r.Field("HeadShot", &CompleteReward::HeadShot);
    r.Field("higestScore", &CompleteReward::higestScore);
    r.Field("rewardGiven", &CompleteReward::rewardGiven);
    r.Op("EnableObjectsWithDelay", &CompleteReward::EnableObjectsWithDelay);
    r.Op("HandleRewardedVideo", &CompleteReward::HandleRewardedVideo);
    r.Op("SetReward", &CompleteReward::SetReward);
}
