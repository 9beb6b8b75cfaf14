/*
 * Builds the world that each combat test runs in and tears it down again. The constructor clears
 * state shared by the whole process, points PlayerPrefs at the test's own store and lays matching
 * navigation and collision ground. A test then calls MakeLevel or MakePlayerLevel, adds MakePanels
 * if it checks announcements, places monsters with Spawn and moves the clock with RunGameTime.
 * Profile values that pick the kind of level must be written before the level's first frame.
 */
#include "combat_fixture.h"

#include "level/shooter_changes.h"
#include "level_ui/ui_manager.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/input/look_drag.h"
#include "platform/input/virtual_joystick.h"
#include "platform/nav/nav_mesh_surface.h"
#include "platform/nav/navigation_system.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/prefs/player_prefs.h"
#include "platform/shooter/shooter_hooks.h"
#include "platform/shooter/third_person_controller.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "profile/constant.h"
#include "scenes/level_templates.h"

namespace combat_testing {
namespace {

// These settings outlive a World, so a time scale of 0.5 left by a boss's death would otherwise
// slow the next test.
void ResetStatics() {
    engine::ShooterHooks::Reset();
    engine::VirtualJoystick::Reset();
    engine::LookDrag::Reset();
    engine::Input::Reset();
    engine::Time::SetTimeScale(1.0f);
}

// The counter lasts for the whole run, so no two fixtures share a surface key.
std::string UniqueKey() {
    static int n = 0;
    return "combat-test-" + std::to_string(++n);
}

}  // namespace

CombatTest::CombatTest() {
    ResetStatics();
    engine::PlayerPrefs::SetStore(store.get());
    Constant::ResetForLaunch();
    ShooterChanges::Install();
    w.AddSystem<engine::PhysicsSystem>(w);
    engine::NavigationSystem::Of(w);

    engine::World::BuildScope scope(w);
    GameObject* level = w.CreateObject("Level");
    auto* surface = level->AddComponent<engine::NavMeshSurface>();
    surface->key = UniqueKey();
    surface->geometry.AddGround(Vec3(0.0f), 2 * kHalfGround, 2 * kHalfGround);
    GameObject* ground = w.CreateObject("Ground", level);
    // The box is 1 m high and centred at -0.5, which puts its top at height 0, level with the
    // navigation ground.
    ground->transform.localPosition = Vec3(0.0f, -0.5f, 0.0f);
    ground->AddComponent<engine::BoxCollider>()->size = Vec3(2 * kHalfGround, 1.0f, 2 * kHalfGround);
}

CombatTest::~CombatTest() {
    ResetStatics();
    // PlayerPrefs holds a raw pointer to the store, and the members are destroyed after this body,
    // so the pointer is dropped first.
    engine::PlayerPrefs::SetStore(nullptr);
}

void CombatTest::MakeLevel(bool bossLevel) {
    engine::World::BuildScope scope(w);
    player = w.CreateObject("Player");
    player->tag = "Player";
    player->AddComponent<engine::ThirdPersonController>()->inputEnabled = false;
    spawner = w.CreateObject("NPCSpawner")->AddComponent<NPCSpawner>();
    spawner->playerTransform = player;
    // Around a player at the origin, a ring of 12 to 20 m ends well inside the ground's edge at 30
    // m.
    spawner->minSpawnRadius = 12;
    spawner->MaxSpawnRadius = 20;
    spawner->BossLevel = bossLevel;
    spawner->npcPrefab = {scenes::EnemyTemplate(0), scenes::EnemyTemplate(1), scenes::PineappleTemplate()};
    for (int b = 0; b < 3; ++b) spawner->Bosses.push_back(scenes::BossTemplate(b));
    manager = w.CreateObject("GameManager")->AddComponent<GameManager>();
    missions = w.CreateObject("Mission_Manager")->AddComponent<Mission_Manager>();
}

// No monster or boss templates are listed here, so a test that wants the spawner to create some
// fills npcPrefab and Bosses itself.
void CombatTest::MakePlayerLevel() {
    engine::World::BuildScope scope(w);
    canvas = w.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    player = scenes::BuildPlayer(nullptr, canvas);
    spawner = w.CreateObject("NPCSpawner")->AddComponent<NPCSpawner>();
    spawner->playerTransform = player;
    manager = w.CreateObject("GameManager")->AddComponent<GameManager>();
    manager->player = player;
    missions = w.CreateObject("Mission_Manager")->AddComponent<Mission_Manager>();
}

UI_Manager* CombatTest::MakePanels() {
    engine::World::BuildScope scope(w);
    GameObject* root = w.CreateObject("UI_Manager");
    auto* ui = root->AddComponent<UI_Manager>();
    LevelScreen::panels.Connect(ui);
    ui->LevelTime = 1000.0f;  // the offer cycle stays out of the way
    ui->DieStateText = w.CreateObject("DieStateText", root)->AddComponent<engine::Text>();
    ui->DeathText = {"PERFECT", "AMAZING", "FANTASTIC", "SAVAGE", "HEADSHOT"};
    ui->minRange = 0;
    // The upper end is exclusive: 0 to 4 picks entries 0 to 3, so "HEADSHOT" is not drawn.
    ui->MaxRange = 4;
    return ui;
}

// Without a spawner the copy gets no parent, which lets a test place monsters before or without
// building a level.
GameObject* CombatTest::Spawn(const engine::Template& t, Vec3 at) {
    return w.Instantiate(t, at, engine::Quat(1, 0, 0, 0), spawner ? spawner->gameObject() : nullptr);
}

LevelEnemyAgent* CombatTest::AgentOf(GameObject* monster) { return monster->GetComponent<LevelEnemyAgent>(); }

int CombatTest::Agents() const { return static_cast<int>(w.FindObjectsOfType<LevelEnemyAgent>(true).size()); }

void CombatTest::RunGameTime(double seconds) {
    // The small slack keeps rounding in the summed frame times from costing an extra frame. The
    // clock must be moving, because the loop ends only when it reaches the target.
    const double end = w.time().time + seconds - 1e-9;
    while (w.time().time < end) w.RunFrames(1);
}

}  // namespace combat_testing
