/*
 * Gives each panel test its own world and turns driver lines into JSON answers. The constructor
 * clears process-wide state, installs an in-memory preference store, adds the ad and physics
 * systems, registers the scenes and puts a driver on top. The level builder runs when its scene
 * loads, so a value that a derived fixture sets in its constructor still reaches it. A test that
 * needs ads calls StartAds before LoadLevel; one that skips it plays a level without an ad
 * manager.
 */
#include "panels_fixture.h"

#include <algorithm>

#include <unistd.h>

#include "ads/ads_driver_commands.h"
#include "ads/app_open_ad_manager.h"
#include "ads/iron_source_ads_manager.h"
#include "app/driver/player_commands.h"
#include "level/game_manager.h"
#include "level/level_spawner.h"
#include "level/mission_manager.h"
#include "level/npc_spawner.h"
#include "level_ui/ui_manager.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/device/application.h"
#include "platform/device/reachability.h"
#include "platform/physics/physics_system.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/prefs_store.h"
#include "platform/shooter/third_person_controller.h"
#include "platform/ui/canvas.h"
#include "profile/constant.h"
#include "scenes/level_panels.h"

namespace panels_test {
namespace {

using engine::GameObject;

void BuildStartup() {
    engine::World& world = engine::World::Current();
    GameObject* root = world.CreateObject("IronSourceAdsManager");
    auto* ads = root->AddComponent<IronSourceAdsManager>();
    ads->YOUR_APP_KEY = "panels-test-key";
    ads->noInternetPrompt = {"NoInternetPrompt",
                             [] { return engine::World::Current().CreateObject("NoInternetPrompt"); }};
    GameObject* overlay = world.CreateObject("AdLoading", root);
    overlay->SetActive(false);
    ads->adLoading = overlay;
}

// The level as far as the panels reach it, with the real panels on its canvas.
void BuildLevel() {
    engine::World& world = engine::World::Current();
    GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    GameObject* stick = world.CreateObject("Joystick", canvas);
    GameObject* fire = world.CreateObject("FireButton", canvas);

    auto* spawner = world.CreateObject("NPCSpawner")->AddComponent<NPCSpawner>();
    // The order matters to the tests: they read controls[1], the fire button, to see whether the
    // controls are hidden.
    spawner->controls = {stick, fire};
    auto* manager = world.CreateObject("GameManager")->AddComponent<GameManager>();
    GameObject* player = world.CreateObject("Player");
    player->tag = "Player";
    auto* controller = player->AddComponent<engine::ThirdPersonController>();
    controller->controls = stick;
    manager->player = player;
    world.CreateObject("Mission_Manager")->AddComponent<Mission_Manager>();
    GameObject* levels = world.CreateObject("Levels");
    // Ten levels of five enemies each, so the stored level numbers the tests use, 0 to 4, all have
    // an entry.
    levels->AddComponent<LevelSpawner>()->numberOfEnemies.assign(10, 5);
    world.CreateObject("Layout", levels)->SetActive(false);

    GameObject* panels = scenes::BuildLevelPanels(canvas);
    scenes::ConnectLevelPanels(panels, {spawner, controller, nullptr});
    // At 0 the panels keep their own LevelTime; PowerUpsTest's 1000 replaces it here on each load.
    if (PanelsTest::offerInterval > 0.0f) panels->GetComponent<UI_Manager>()->LevelTime = PanelsTest::offerInterval;
}

void BuildMenu() { engine::World::Current().CreateObject("MenuStandIn"); }

// Counts the fixtures built in this process. Together with the process id it keeps ad folders
// apart, both between tests of one run and between test processes running side by side.
int& RunCounter() {
    static int n = 0;
    return n;
}

}  // namespace

float PanelsTest::offerInterval = 0.0f;

PanelsTest::PanelsTest() : store(engine::PrefsStore::InMemory()) {
    // The interval is static and would leak from one test into the next. Base constructors run
    // first, so a derived fixture's own value is set after this reset and survives.
    offerInterval = 0.0f;
    Constant::ResetForLaunch();
    IronSourceAdsManager::ResetForLaunch();
    AppOpenAdManager::ResetForLaunch();
    engine::Application::Reset();
    engine::Reachability::Set(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    engine::PlayerPrefs::SetStore(store.get());
    folder = std::filesystem::temp_directory_path() /
             ("level-ui-test-" + std::to_string(::getpid()) + "-" + std::to_string(++RunCounter()));
    services = w.AddSystem<AdsServices>(folder, engine::sdk::AppOpenUnits{"high", "medium", "low"});
    w.AddSystem<engine::PhysicsSystem>(w);
    w.RegisterScene({"Startup", 0, BuildStartup, {}});
    w.RegisterScene({"Menu", 1, BuildMenu, {}});
    w.RegisterScene({"Game", 2, BuildLevel, {}});
    w.RegisterScene({"NewGame", 3, BuildLevel, {}});
    driver::DriverOptions options;
    options.frameSeconds = kFrame;
    d = std::make_unique<driver::Driver>(w, options);
    ads_driver::AddAdsCommands(*d);
    driver::AddPlayerCommands(*d);
}

// A test may end with a pop-up still holding the clock, so the time scale goes back to 1 for the
// next one. The store is detached here because the member that owns it is destroyed after this
// body. Removing the folder reports through an error code, so a failed clean-up cannot throw out
// of the destructor.
PanelsTest::~PanelsTest() {
    d.reset();
    engine::Time::SetTimeScale(1.0f);
    engine::PlayerPrefs::SetStore(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

// A failed ASSERT leaves only this helper, not the test that called it, so later failures in the
// same test can stem from here.
void PanelsTest::StartAds() {
    ASSERT_TRUE(w.ActivateNow("Startup"));
    IronSourceAdsManager* ads = IronSourceAdsManager::Instance.get();
    ASSERT_NE(ads, nullptr);
    ads->Initialize();
    Do("step 1.1");  // the SDK comes up and the first ads load
    // The start-up's own scene change is not part of these tests.
    ads->CancelInvoke(&IronSourceAdsManager::LoadNextScene);
    ASSERT_TRUE(Do("ads state")["rewardedReady"].get<bool>());
}

void PanelsTest::LoadLevel() { Do("load Game"); }

Json PanelsTest::Try(const std::string& line) {
    std::optional<Json> answer = d->Execute(line);
    return answer ? *answer : Json();
}

Json PanelsTest::Do(const std::string& line) {
    Json answer = Try(line);
    EXPECT_TRUE(answer.value("ok", false)) << line << " -> " << answer.dump();
    return answer;
}

// Counts exact matches in the driver's event list. The total grows over a test, so a test that
// repeats an action compares with a count taken before it.
int PanelsTest::EventCount(const std::string& name) {
    const Json events = Do("analytics")["events"];
    return static_cast<int>(std::count(events.begin(), events.end(), Json(name)));
}

// Looks for the binding in the driver's button list, which drops a boost's button while that boost
// is running.
bool PanelsTest::HasButton(const std::string& bind) {
    const Json answer = Do("buttons");
    for (const Json& b : answer["buttons"])
        if (b["bind"] == bind) return true;
    return false;
}

}  // namespace panels_test
