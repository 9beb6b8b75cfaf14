// Coin balances and counters kept in the profile ("score", the merge mode's "coins", the
// level counters). Every change goes through here: a balance stops at the ends of the 32-bit
// range instead of wrapping round to the other sign, and a payment never takes it below 0.
#pragma once

#include <cstdint>
#include <string_view>

struct Balance {
    // Adds `amount` to the integer under `key`, stopping at INT32_MIN and INT32_MAX; returns
    // what is stored now.
    static int32_t Add(std::string_view key, int64_t amount);
    // Takes `price` from the integer under `key` when it holds at least that much. False, and
    // nothing changes, when it does not or when the price is below 0.
    static bool Pay(std::string_view key, int64_t price);
};
