/*
 * Defines the run-wide statics, the reset that puts them back to their launch values and the
 * reflection table that exposes them by name. The initial values stand twice, in the definitions
 * and in ResetForLaunch, so a changed or added value has to go into both. Design events pass to
 * AnalyticsBridge only while firebaseInitialized is set.
 */
#include "profile/constant.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "profile/analytics_bridge.h"

bool Constant::firebaseInitialized = false;
bool Constant::IsComingFromTheSplash = true;
bool Constant::isAppOpenAddLoaded = false;
bool Constant::GunSkinActive = false;
bool Constant::oneTimeAmmoUpdate = false;
int32_t Constant::RewardPercentageValue = 0;
int32_t Constant::GunSkinNumber = 0;
int32_t Constant::LootBoxGunNumber = 0;
int32_t Constant::RemainingCoinBoxCounter = 5;
int32_t Constant::NextLevel = 0;
int32_t Constant::Ammo = 100;
const std::array<int32_t, 7> Constant::dailyReward = {500, 1000, 2000, 4000, 8000, 16000, 30000};
float Constant::FillAmount = 1.0f;

// Takes its argument by value so it can rewrite it in place: "Level:3.Start" goes out as
// "Level_3_Start". An event that arrives before analytics is ready is not queued.
void Constant::LogDesignEvent(std::string eventName) {
    std::replace(eventName.begin(), eventName.end(), ':', '_');
    std::replace(eventName.begin(), eventName.end(), '.', '_');
    if (!firebaseInitialized) return;
    engine::Log("event Is:: " + eventName);
    AnalyticsBridge::LogEvent(eventName);
}

// Leaves out dailyReward, which is const and cannot drift during a run.
void Constant::ResetForLaunch() {
    firebaseInitialized = false;
    IsComingFromTheSplash = true;
    isAppOpenAddLoaded = false;
    GunSkinActive = false;
    oneTimeAmmoUpdate = false;
    RewardPercentageValue = 0;
    GunSkinNumber = 0;
    LootBoxGunNumber = 0;
    RemainingCoinBoxCounter = 5;
    NextLevel = 0;
    Ammo = 100;
    FillAmount = 1.0f;
}

namespace {
std::vector<int32_t> DailyRewardList() { return {Constant::dailyReward.begin(), Constant::dailyReward.end()}; }
// A vector copy of the const array, made for reflection; writing to it leaves
// Constant::dailyReward as it is.
std::vector<int32_t> g_dailyRewardView = DailyRewardList();
}  // namespace

REFLECT_STATIC(Constant) {
    r.Static("firebaseInitialized", &Constant::firebaseInitialized);
    r.Static("IsComingFromTheSplash", &Constant::IsComingFromTheSplash);
    r.Static("isAppOpenAddLoaded", &Constant::isAppOpenAddLoaded);
    r.Static("GunSkinActive", &Constant::GunSkinActive);
    r.Static("oneTimeAmmoUpdate", &Constant::oneTimeAmmoUpdate);
    r.Static("RewardPercentageValue", &Constant::RewardPercentageValue);
    r.Static("GunSkinNumber", &Constant::GunSkinNumber);
    r.Static("LootBoxGunNumber", &Constant::LootBoxGunNumber);
    r.Static("RemainingCoinBoxCounter", &Constant::RemainingCoinBoxCounter);
    r.Static("NextLevel", &Constant::NextLevel);
    r.Static("Ammo", &Constant::Ammo);
    r.Static("dailyReward", &g_dailyRewardView);
    r.Static("FillAmount", &Constant::FillAmount);
    r.Op("LogDesignEvent", &Constant::LogDesignEvent);
}
