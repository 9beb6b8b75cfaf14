// The ad and analytics code's developer log. Lines go out unchanged and never reach analytics.
#pragma once

#include <string_view>

struct Logging {
    static void Log(std::string_view message);
};
