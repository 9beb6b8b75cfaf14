// The launch counter: how many times the start-up object was created on this device.
#pragma once

#include <cstdint>

struct PreferenceManager {
    static constexpr const char* _sessionCount = "_SessionCount";

    static int32_t SessionCount();
    static void SetSessionCount(int32_t value);
};
