#include "ads/ads_services.h"

#include "ads/ads_settings.h"
#include "ads/app_open_ad_manager.h"
#include "ads/iron_source_ads_manager.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/device/application.h"
#include "platform/device/reachability.h"
#include "profile/analytics_bridge.h"

namespace {

// The device layer owns reachability; both enumerations use the same numbers.
engine::sdk::Reachability DeviceReachability() {
    return static_cast<engine::sdk::Reachability>(engine::Reachability::Get());
}

}  // namespace

AdsServices::AdsServices(const std::filesystem::path& analyticsFolder, engine::sdk::AppOpenUnits units)
    : units_(units),
      mediation_(DeviceReachability),
      appOpen_(std::move(units), DeviceReachability),
      analytics_(analyticsFolder) {
    IronSourceAdsManager::ResetForLaunch();
    AppOpenAdManager::ResetForLaunch();
    // Looks the services up on every event, so it never outlives the ones it talks to.
    AnalyticsBridge::SetSender([](const std::string& name) { SendEvent(name); });
}

AdsServices::~AdsServices() = default;

AdsServices* AdsServices::Install(engine::World& world, const std::filesystem::path& profileDir) {
    return world.AddSystem<AdsServices>(profileDir, AdsSettings::AppOpenUnits());
}

AdsServices* AdsServices::Current() {
    if (!engine::World::HasCurrent()) return nullptr;
    return engine::World::Current().GetSystem<AdsServices>();
}

void AdsServices::SendEvent(const std::string& name) {
    if (auto* services = Current()) services->analytics_.LogEvent(name);
}

void AdsServices::BeginFrame() {
    const double now = engine::Time::unscaledTime();
    mediation_.SetInBackground(engine::Application::isInBackground());
    mediation_.Update(now);
    appOpen_.Update(now);
    analytics_.Update(now);
    // After the updates, so an ad put up last frame pauses the game with its opened notice
    // delivered, and one that ended now resumes it after its closed notice.
    engine::Application::SetCovered(FullScreenAdShown());
}
