// What each weapon index means to the level's weapon code: the inventory item it equips, the
// ammunition it takes in the store, the profile key of its level-start rounds and of the
// bullets bought for it in the menu. Indices 5 to 9 are the skin variants of 0 to 4.
#pragma once

#include <cstdint>

struct WeaponRow {
    const char* item;           // inventory item name
    const char* ammoName;       // ammunition in the store
    int32_t ammoId;
    const char* levelStartKey;  // null: the shotgun starts with a fixed number
    const char* boughtKey;      // bullets bought in the menu
};

// The row of a weapon index; null outside 0 to 9.
const WeaponRow* WeaponRowFor(int32_t weaponIndex);

// The shotgun's fixed rounds: at level start, and per rewarded top-up.
inline constexpr int32_t kShotgunStartRounds = 20;
inline constexpr int32_t kShotgunRewardRounds = 40;
