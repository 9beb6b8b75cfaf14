#include <gtest/gtest.h>

#include <cstdlib>

#include "ads/ads_settings.h"
#include "ads/app_open_ad_manager.h"
#include "ads_fixture.h"
#include "scenes/scenes.h"

namespace ads_test {
namespace {

// Sets environment variables for one test and takes them away after.
class Environment {
public:
    void Set(const char* name, const char* value) {
        names_.push_back(name);
        ::setenv(name, value, 1);
    }
    ~Environment() {
        for (const char* name : names_) ::unsetenv(name);
    }

private:
    std::vector<const char*> names_;
};

TEST(AdsSettings, EachSettingComesFromItsVariableOrTheBuildsDefault) {
    Environment env;
    ::unsetenv(AdsSettings::kAppOpenHighVariable);
    env.Set(AdsSettings::kAppOpenMediumVariable, "");  // empty counts as not set
    env.Set(AdsSettings::kAppOpenLowVariable, "low-from-env");
    env.Set(AdsSettings::kAppKeyVariable, "key-from-env");

    const engine::sdk::AppOpenUnits units = AdsSettings::AppOpenUnits();
    EXPECT_EQ(units.high, AppOpenAdManager::AD_UNIT_ID);
    EXPECT_EQ(units.medium, AppOpenAdManager::AD_Unit_ID_M);
    EXPECT_EQ(units.low, "low-from-env");
    EXPECT_EQ(AdsSettings::AppKey("scene-key"), "key-from-env");
    ::unsetenv(AdsSettings::kAppKeyVariable);
    EXPECT_EQ(AdsSettings::AppKey("scene-key"), "scene-key");
}

constexpr const char* kSecretKey = "secret-app-key-7731";

// Put in place before the run's services are made, as the environment of a launch is.
struct SecretSettings {
    SecretSettings() {
        env.Set(AdsSettings::kAppKeyVariable, kSecretKey);
        env.Set(AdsSettings::kAppOpenHighVariable, "secret-high-unit-7731");
        env.Set(AdsSettings::kAppOpenMediumVariable, "secret-medium-unit-7731");
        env.Set(AdsSettings::kAppOpenLowVariable, "secret-low-unit-7731");
    }
    Environment env;
};

class SettingsStayPrivate : public SecretSettings, public AdsFixture {
protected:
    SettingsStayPrivate() : AdsFixture(AdsSettings::AppOpenUnits()) {
        world.RegisterScene({scenes::kStartupScene, 0, scenes::BuildStartup, {}});
        world.RegisterScene({scenes::kMenuScene, 1, [] {}, {}});
    }
};

// A whole launch with a rewarded video and every app-open tier failing after one shown ad:
// the key and the units reach the SDKs, and no log line or analytics event carries them.
TEST_F(SettingsStayPrivate, NoLogLineOrEventCarriesTheKeyOrTheUnits) {
    ASSERT_EQ(services->appOpenUnits().high, "secret-high-unit-7731");
    Constant::firebaseInitialized = true;
    world.ActivateNow(scenes::kStartupScene);
    ASSERT_EQ(IronSourceAdsManager::Instance->YOUR_APP_KEY, kSecretKey);
    world.RunFor(3.5);
    ASSERT_TRUE(IronSourceAdsManager::Instance->isIronSourceInitiallized);  // the key was taken

    IronSourceAdsManager::Instance->ShowRewardedVideo([] {}, "Daily_Reward");
    world.RunFor(3.0);
    AppOpenAdManager::Instance().ShowAdIfAvailable();
    world.RunFor(0.6);
    ASSERT_TRUE(world.log.Contains("ZK >> AppOpen:H_ECPM_Loaded"));  // the unit was taken
    for (auto tier : {engine::sdk::AppOpenTier::High, engine::sdk::AppOpenTier::Medium, engine::sdk::AppOpenTier::Low})
        services->appOpen().SetFill(tier, false);
    AppOpenAdManager::Instance().ShowAdIfAvailable();
    world.RunFor(4.0);
    ASSERT_TRUE(world.log.Contains("ZK >> AppOpen:Low_Ecpm_Fail"));

    for (const std::string& line : world.log.lines()) EXPECT_EQ(line.find("7731"), std::string::npos) << line;
    ASSERT_FALSE(events().empty());
    for (const std::string& event : events()) EXPECT_EQ(event.find("7731"), std::string::npos) << event;
}

}  // namespace
}  // namespace ads_test
