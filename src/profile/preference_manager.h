// The launch counter: how many times the start-up object was created on this device.
#pragma once

#include <cstdint>

#include "profile/profile_keys.h"

struct PreferenceManager {
    static constexpr const char* _sessionCount = keys::SessionCount;

    static int32_t SessionCount();
    static void SetSessionCount(int32_t value);
};
