// A launch in miniature for the ad and analytics tests: an in-memory profile, the run's ad
// services on a test world whose frame time is exact in binary (so SDK latencies land on
// whole frames), the network on local area, and the shared run-time values as at launch.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "ads/ads_services.h"
#include "ads/iron_source_ads_manager.h"
#include "platform/device/application.h"
#include "platform/device/reachability.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/prefs_store.h"
#include "profile/constant.h"
#include "support/test_world.h"

namespace ads_test {

inline constexpr float kFrame = 1.0f / 64.0f;

inline engine::sdk::AppOpenUnits TestUnits() { return {"unit-high", "unit-medium", "unit-low"}; }

class AdsFixture : public ::testing::Test {
protected:
    AdsFixture() : AdsFixture(TestUnits()) {}
    // `appOpenUnits`: the units the run's app-open network serves and the manager asks for.
    explicit AdsFixture(engine::sdk::AppOpenUnits appOpenUnits) : units(std::move(appOpenUnits)) {
        Constant::ResetForLaunch();
        engine::Application::Reset();
        engine::Reachability::Set(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        engine::PlayerPrefs::SetStore(store.get());
        folder = std::filesystem::temp_directory_path() /
                 ("ads-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter()));
        services = world.AddSystem<AdsServices>(folder, units);
    }
    ~AdsFixture() override {
        engine::PlayerPrefs::SetStore(nullptr);
        engine::Reachability::Set(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    // A bare ad manager, awake and shared, with a pop-up template that makes an empty
    // "NoInternetPrompt" and an overlay object.
    IronSourceAdsManager* MakeManager() {
        engine::World::BuildScope scope(world);
        engine::GameObject* root = world.CreateObject("IronSourceAdsManager");
        auto* ads = root->AddComponent<IronSourceAdsManager>();
        ads->YOUR_APP_KEY = "test-app-key";
        ads->noInternetPrompt = {"NoInternetPrompt", [this] { return world.CreateObject("NoInternetPrompt"); }};
        engine::GameObject* overlay = world.CreateObject("AdLoading", root);
        overlay->SetActive(false);
        ads->adLoading = overlay;
        return ads;
    }

    // A manager whose SDK has reported that it is up, with every first load answered.
    IronSourceAdsManager* InitializedManager() {
        IronSourceAdsManager* ads = MakeManager();
        ads->Initialize();
        world.RunFor(1.1);                                        // initialisation, then the first loads
        ads->CancelInvoke(&IronSourceAdsManager::LoadNextScene);  // the start-up's own timer
        return ads;
    }

    const std::vector<std::string>& events() const { return services->analytics().events(); }
    int Occurrences(const std::string& event) const {
        return static_cast<int>(std::count(events().begin(), events().end(), event));
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (engine::GameObject* o : world.Objects())
            if (o->name == name) ++n;
        return n;
    }
    int LinesWith(const std::string& fragment) const {
        const auto& lines = world.log.lines();
        return static_cast<int>(std::count_if(
            lines.begin(), lines.end(), [&](const std::string& l) { return l.find(fragment) != std::string::npos; }));
    }

    static int& counter() {
        static int n = 0;
        return n;
    }

    std::unique_ptr<engine::PrefsStore> store = engine::PrefsStore::InMemory();
    std::filesystem::path folder;
    engine::sdk::AppOpenUnits units;
    testing_support::TestWorld world{kFrame};
    AdsServices* services = nullptr;
};

}  // namespace ads_test
