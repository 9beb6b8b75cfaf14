// The real menu scene on a test world: an in-memory profile, the run's sandbox ad services,
// physics, input and a fixed clock. Either the whole launch (start-up scene, then the menu
// behind the loading screen, with the ad manager alive) or the menu alone, as any scene can
// run. The level scenes are stand-ins that only show that they were loaded.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "ads/ads_services.h"
#include "ads/app_open_ad_manager.h"
#include "ads/iron_source_ads_manager.h"
#include "menu/menu_manager.h"
#include "platform/core/world.h"
#include "platform/device/application.h"
#include "platform/device/local_clock.h"
#include "platform/device/reachability.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/physics/physics_system.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "profile/constant.h"
#include "scenes/scenes.h"
#include "support/test_world.h"

namespace menu_test {

inline constexpr float kFrame = 1.0f / 64.0f;

class MenuTest : public ::testing::Test {
protected:
    MenuTest() {
        Constant::ResetForLaunch();
        IronSourceAdsManager::ResetForLaunch();
        AppOpenAdManager::ResetForLaunch();
        engine::Application::Reset();
        engine::Input::Reset();
        engine::Reachability::Set(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        engine::LocalClock::Set(*engine::LocalClock::ToTicks({2024, 5, 1, 10, 0, 0, 0}));
        engine::PlayerPrefs::SetStore(store.get());
        folder = std::filesystem::temp_directory_path() /
                 ("menu-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter()));
        scenes::InstallSystems(world, {folder, true});
        services = world.GetSystem<AdsServices>();
        if (!services) services = world.AddSystem<AdsServices>(folder, engine::sdk::AppOpenUnits{"h", "m", "l"});
        if (!world.GetSystem<engine::PhysicsSystem>()) world.AddSystem<engine::PhysicsSystem>();
        if (!world.GetSystem<engine::InputSystem>()) world.AddSystem<engine::InputSystem>();
        world.RegisterScene({scenes::kStartupScene, 0, scenes::BuildStartup, {}});
        world.RegisterScene({scenes::kMenuScene, 1, scenes::BuildMenu, {}});
        world.RegisterScene({scenes::kGameScene, 2, [] { engine::World::Current().CreateObject("GameLevel"); }, {}});
        world.RegisterScene(
            {scenes::kNewGameScene, 3, [] { engine::World::Current().CreateObject("NewGameLevel"); }, {}});
    }
    ~MenuTest() override {
        engine::PlayerPrefs::SetStore(nullptr);
        engine::LocalClock::ResetToSystemTime();
        engine::Input::Reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    // A launch of the game: the start-up scene, then the menu once it has run its first
    // frame. The ad manager is up and a rewarded video is ready when this returns.
    void Launch() {
        ASSERT_TRUE(world.ActivateNow(scenes::kStartupScene));
        RunUntilScene(scenes::kMenuScene, 10.0);
        world.RunFor(1.5);  // the first ad loads
        ASSERT_TRUE(IronSourceAdsManager::Instance);
    }
    // The menu as its own scene, without the start-up object.
    void EnterMenu() {
        ASSERT_TRUE(world.ActivateNow(scenes::kMenuScene));
        world.RunFrames(1);
    }
    void RunUntilScene(const std::string& name, double maxSeconds) {
        const double end = world.time().unscaledTime + maxSeconds;
        while (world.time().unscaledTime < end) {
            world.Frame(kFrame);
            if (world.activeScene() && world.activeScene()->name() == name && !world.loading()) break;
        }
        ASSERT_EQ(ActiveScene(), name);
        world.RunFrames(1);
    }
    std::string ActiveScene() const { return world.activeScene() ? world.activeScene()->name() : std::string{}; }

    Menu_Manager* menu() const { return Menu_Manager::MenuManager.get(); }
    engine::GameObject* Find(const std::string& path) const { return world.FindAny(path); }
    bool Shown(const std::string& path) const {
        engine::GameObject* o = Find(path);
        return o && o->activeInHierarchy();
    }
    static bool Shown(const engine::Handle<engine::GameObject>& o) { return o && o->activeInHierarchy(); }
    // Presses a button as a player's tap would; false when it does not respond now.
    bool Press(const std::string& path) {
        engine::GameObject* o = Find(path);
        auto* b = o ? o->GetComponent<engine::Button>() : nullptr;
        return b && b->Press();
    }
    std::string TextOf(const std::string& path) const {
        engine::GameObject* o = Find(path);
        auto* t = o ? o->GetComponentInChildren<engine::Text>(true) : nullptr;
        return t ? t->text : std::string{};
    }
    // Live copies of a pop-up template on the menu canvas.
    int Copies(const std::string& name) const {
        int n = 0;
        if (engine::GameObject* canvas = Find("MenuCanvas"))
            for (engine::GameObject* o : canvas->children()) n += o->alive() && o->name == name ? 1 : 0;
        return n;
    }
    int Sent(const std::string& event) const {
        const auto& all = services->analytics().events();
        return static_cast<int>(std::count(all.begin(), all.end(), event));
    }
    static int Int(const std::string& key) { return engine::PlayerPrefs::GetInt(key); }
    static void SetInt(const std::string& key, int v) { engine::PlayerPrefs::SetInt(key, v); }

    static int& counter() {
        static int n = 0;
        return n;
    }

    std::unique_ptr<engine::PrefsStore> store = engine::PrefsStore::InMemory();
    std::filesystem::path folder;
    testing_support::TestWorld world{kFrame};
    AdsServices* services = nullptr;
};

}  // namespace menu_test
