/*
 * Reads the ad identifiers from environment variables, each falling back on its own to a built-in
 * or scene value.
 */
#include "ads/ads_settings.h"

#include <cstdlib>

#include "ads/app_open_ad_manager.h"

std::string AdsSettings::FromEnvironment(const char* variable, std::string_view fallback) {
    const char* value = std::getenv(variable);
    if (!value || !*value) return std::string(fallback);
    // Copied into a string, since a later environment change may invalidate getenv's pointer.
    return value;
}

std::string AdsSettings::AppKey(std::string_view sceneValue) { return FromEnvironment(kAppKeyVariable, sceneValue); }

engine::sdk::AppOpenUnits AdsSettings::AppOpenUnits() {
    return {FromEnvironment(kAppOpenHighVariable, AppOpenAdManager::AD_UNIT_ID),
            FromEnvironment(kAppOpenMediumVariable, AppOpenAdManager::AD_Unit_ID_M),
            FromEnvironment(kAppOpenLowVariable, AppOpenAdManager::AD_Unit_ID_L)};
}
