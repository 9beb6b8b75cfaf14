// Turns ad lifecycle moments into their fixed analytics names and sends them as design
// events, so they share the design events' cleaning and wait for analytics to be ready.
#pragma once

#include <string>
#include <string_view>

#include "ads/ads_events.h"

struct AdsLogsHelper {
    // Sends the name of `log`; moments without a name, and values outside the enumeration,
    // send nothing.
    static void Logs(Ads_Events log);
    static void LogEvent(const std::string& log);

    // The analytics name of `log`; empty when it has none.
    static std::string_view NameOf(Ads_Events log);
};
