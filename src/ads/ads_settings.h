// The ad networks' application key and app-open ad-unit identifiers are settings of the
// build: each comes from an environment variable, with the scene's (or the class's) value as
// the default. They are handed to the SDKs only: no log line, analytics event or driver
// answer carries them.
#pragma once

#include <string>
#include <string_view>

#include "platform/sdk/app_open_ads_sdk.h"

struct AdsSettings {
    static constexpr const char* kAppKeyVariable = "GAME_ADS_APP_KEY";
    static constexpr const char* kAppOpenHighVariable = "GAME_APPOPEN_HIGH_ID";
    static constexpr const char* kAppOpenMediumVariable = "GAME_APPOPEN_MEDIUM_ID";
    static constexpr const char* kAppOpenLowVariable = "GAME_APPOPEN_LOW_ID";

    // The variable's value, or `fallback` when it is unset or empty.
    static std::string FromEnvironment(const char* variable, std::string_view fallback);

    // The mediation SDK's application key; `sceneValue` is what the start-up scene sets.
    static std::string AppKey(std::string_view sceneValue);
    // The three app-open units; the defaults are AppOpenAdManager's constants.
    static engine::sdk::AppOpenUnits AppOpenUnits();
};
