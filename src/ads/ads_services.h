// The run's three SDKs (ad mediation, app-open ads, analytics), one set per run, installed
// with the scene systems. At the start of every frame it feeds each SDK the unscaled time;
// that is when their notifications arrive: on the main thread, between frames.
//
// A full-screen ad of either network covers the game as another app's screen does on a
// phone: while one is up the application is paused (the game hears its pause notice when the
// ad comes up and its resume notice when it goes).
#pragma once

#include <filesystem>
#include <string>

#include "platform/core/system.h"
#include "platform/sdk/ad_mediation_sdk.h"
#include "platform/sdk/analytics_sdk.h"
#include "platform/sdk/app_open_ads_sdk.h"

namespace engine {
class World;
}  // namespace engine

class AdsServices : public engine::System {
public:
    // The analytics outbox goes into `analyticsFolder`; `units` are the app-open ad units the
    // network serves. A new set of services starts the run's ad state afresh and connects
    // the design-event road to its analytics.
    AdsServices(const std::filesystem::path& analyticsFolder, engine::sdk::AppOpenUnits units);
    ~AdsServices() override;

    // Adds the run's services to `world`, with the analytics outbox beside the profile in
    // `profileDir` and the app-open units from AdsSettings.
    static AdsServices* Install(engine::World& world, const std::filesystem::path& profileDir);

    // The current world's services; null when a scene runs without them, and then every ad
    // and analytics step is skipped.
    static AdsServices* Current();
    // Hands `name` to the analytics SDK at once and unchanged.
    static void SendEvent(const std::string& name);

    engine::sdk::AdMediationSdk& mediation() { return mediation_; }
    engine::sdk::AppOpenAdsSdk& appOpen() { return appOpen_; }
    engine::sdk::AnalyticsSdk& analytics() { return analytics_; }
    const engine::sdk::AppOpenUnits& appOpenUnits() const { return units_; }
    // An interstitial, rewarded video or app-open ad is on screen.
    bool FullScreenAdShown() const { return mediation_.showing() || appOpen_.showing(); }

    void BeginFrame() override;

private:
    engine::sdk::AppOpenUnits units_;
    engine::sdk::AdMediationSdk mediation_;
    engine::sdk::AppOpenAdsSdk appOpen_;
    engine::sdk::AnalyticsSdk analytics_;
};
