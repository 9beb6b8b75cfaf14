// Values shared across scenes for one run and never saved. Every launch starts from the
// initial values below.
#pragma once

#include <array>
#include <cstdint>
#include <string>

struct Constant {
    static bool firebaseInitialized;                  // analytics is ready
    static bool IsComingFromTheSplash;                // this launch has not yet asked for an app-open ad
    static bool isAppOpenAddLoaded;                   // an app-open ad is loaded and not yet shown
    static bool GunSkinActive;                        // a skin-variant gun is in use
    static bool oneTimeAmmoUpdate;                    // cleared at menu start and level start
    static int32_t RewardPercentageValue;             // first-run "RewardProgress"
    static int32_t GunSkinNumber;                     // gun index of the skin in use
    static int32_t LootBoxGunNumber;                  // gun index offered by the touched loot box
    static int32_t RemainingCoinBoxCounter;           // letters still to pick up in this level
    static int32_t NextLevel;                         // 1: the menu opens on the character screen
    static int32_t Ammo;                              // rounds of the equipped gun during a level
    static const std::array<int32_t, 7> dailyReward;  // coins for daily-reward days 1 to 7
    static float FillAmount;                          // first-run "BackImgProgress"

    // A design event: cleaned of ":" and ".", dropped until analytics is ready.
    static void LogDesignEvent(std::string eventName);

    // Back to the launch values (a new run in the same process, as tests and the driver
    // start one).
    static void ResetForLaunch();
};
