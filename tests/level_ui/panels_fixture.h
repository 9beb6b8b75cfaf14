// A level on a test world, driven through the automation driver as a script would drive the
// game: an in-memory profile, the sandbox ad services with an initialised ad manager that
// survives scene loads, and a small level scene "Game" (level controller, game manager, a
// player character, two on-screen controls) with the real level panels on its canvas. "Menu"
// is an empty scene to leave to.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ads/ads_services.h"
#include "app/driver/driver.h"
#include "app/driver/value_json.h"
#include "support/test_world.h"

namespace engine {
class PrefsStore;
}

namespace panels_test {

using driver::Json;

inline constexpr float kFrame = 1.0f / 64.0f;   // exact in binary: ad latencies land on frames
inline constexpr float kOfferInterval = 40.0f;  // the panels' seconds before each countdown

class PanelsTest : public ::testing::Test {
public:
    // When above 0, the level scene's panels wait this long before each countdown instead of
    // their own interval (tests of long timers keep the offer cycle out of the way).
    static float offerInterval;

protected:
    PanelsTest();
    ~PanelsTest() override;

    // The start-up scene with the ad manager, its SDK up and the first ads loaded.
    void StartAds();
    // Loads the level scene as a direct scene change does.
    void LoadLevel();

    // One driver line; a failed answer fails the test.
    Json Do(const std::string& line);
    // One driver line whose answer may be a failure.
    Json Try(const std::string& line);

    // Registered fields of the first live instance, read through the driver.
    Json Get(const std::string& ref) { return Do("get " + ref)["value"]; }
    bool Shown(const std::string& ref) { return Get(ref)["active"].get<bool>(); }
    std::string TextOf(const std::string& ref) { return Get(ref)["text"].get<std::string>(); }
    int PrefInt(const std::string& key) { return Do("prefs get int " + key)["value"].get<int>(); }
    std::string Scene() { return Do("scene")["name"].get<std::string>(); }
    // What the sandbox shows now: null, or the kind and placement of the ad on screen.
    Json Showing() { return Do("ads state")["showing"]; }
    int EventCount(const std::string& name);
    bool HasButton(const std::string& bind);

    std::unique_ptr<engine::PrefsStore> store;
    std::filesystem::path folder;
    testing_support::TestWorld w{kFrame};
    AdsServices* services = nullptr;
    std::unique_ptr<driver::Driver> d;
};

}  // namespace panels_test
