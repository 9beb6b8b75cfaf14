#include "profile/balance.h"

#include <algorithm>

#include "platform/prefs/player_prefs.h"

using engine::PlayerPrefs;

int32_t Balance::Add(std::string_view key, int64_t amount) {
    // Both terms fit in 64 bits with room to spare, so the sum itself cannot overflow.
    const int64_t sum = int64_t{PlayerPrefs::GetInt(key)} + amount;
    const auto stored = static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
    PlayerPrefs::SetInt(key, stored);
    return stored;
}

bool Balance::Pay(std::string_view key, int64_t price) {
    const int32_t have = PlayerPrefs::GetInt(key);
    if (price < 0 || have < price) return false;
    PlayerPrefs::SetInt(key, static_cast<int32_t>(have - price));
    return true;
}
