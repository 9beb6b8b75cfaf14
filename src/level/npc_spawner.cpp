/*
 * Runs a level from its first monsters to the reward panel. Spawning picks a template and a point
 * on a ring around the player, moves the point onto the navigation mesh and counts the monster;
 * LevelEnemyAgent counts it out again when it dies. Update compares the kills with the target,
 * starts the kill camera and, once `completed` is set, keeps scheduling the celebration, which
 * opens the reward panel after a delay. Update also refreshes the counters on screen and triggers
 * the reload when the shared rounds run out.
 */
#include "level/npc_spawner.h"

#include <climits>
#include <cmath>
#include <string>

#include "ads/iron_source_ads_manager.h"
#include "audio/sound_manager.h"
#include "level/boss_handler.h"
#include "level/enemy_type.h"
#include "level/game_manager.h"
#include "level/kill_handling.h"
#include "level/level_ammo_manager.h"
#include "level/level_screen.h"
#include "level/level_spawner.h"
#include "level/mission_manager.h"
#include "level/pine_apple_handler.h"
#include "level/victory_showcase.h"
#include "platform/core/camera.h"
#include "platform/core/random.h"
#include "platform/core/reflection.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/nav/nav_mesh.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/player_prefs.h"
#include "platform/shooter/shooter_weapon.h"
#include "platform/ui/text.h"
#include "profile/constant.h"
#include "profile/profile_keys.h"

engine::Handle<NPCSpawner> NPCSpawner::instance;

namespace {
constexpr int32_t kUnreachableTarget = 1000;  // boss levels end by the boss's death only
constexpr float kBossDelay = 8.0f;
constexpr int32_t kBossRingMin = 10;  // the wide ring, 10 to 29
constexpr int32_t kBossRingMaxExclusive = 30;
constexpr float kKillSlowMotion = 0.3f;
constexpr float kCelebrationDelay = 0.5f;
constexpr float kRewardPanelDelay = 4.0f;
// A ring point off the walkable ground is moved to the nearest point of the mesh within this
// distance, so that no monster lands where it would remove itself uncounted.
constexpr float kMeshSnapDistance = 60.0f;

bool SoundOn() { return engine::PlayerPrefs::GetFloat(keys::soundValue) != 0.0f; }

}  // namespace

void NPCSpawner::Awake() {
    // A second spawner does not replace the first while that one lives.
    if (!instance) instance = this;
}

// Update needs this manager to complete a level by kills; without one, reaching the target has no
// effect.
void NPCSpawner::Start() { mgr = engine::FindObjectOfType<Mission_Manager>(); }

bool NPCSpawner::KillTargetReached() const { return killedEnemies >= numberOfEnemies; }

void NPCSpawner::Update() {
    if (KillTargetReached() && mgr && !mgr->isWordMission) {
        // Both flags keep the kill camera to a single start. If `completed` was already set
        // elsewhere, the camera is skipped.
        if (!completed && !camActive) {
            camActive = true;
            StartKillCamera();
        }
        completed = true;
    }
    // Every frame while won: the celebration repeats, its one-time part guarded by `a`.
    if (completed) Invoke(&NPCSpawner::VictoryCelebration, kCelebrationDelay);

    // The count can fall below zero, which is shown as 0.
    if (auto* text = remainingBots.get()) text->text = std::to_string(remainingEnemies > 0 ? remainingEnemies : 0);
    // Three kills show "$3000". The product is taken in 64 bits, as 32 would overflow from 2147484
    // kills on.
    if (auto* text = scoreText.get()) text->text = "$" + std::to_string(int64_t{killedEnemies} * 1000);

    if (Constant::Ammo <= 0) {
        // Set before the search so that a scene without an ammunition manager does not look for
        // one every frame. Reload_Gun replaces the 1 with the real count when it finds the
        // weapon's row.
        Constant::Ammo = 1;
        if (auto* ammo = engine::FindObjectOfType<LevelAmmoManager>()) ammo->Reload_Gun();
    }
}

void NPCSpawner::StartKillCamera() {
    // The last enemy's body stays for 3 s, so its camera is normally among these.
    auto show = [](const engine::Handle<engine::GameObject>& cam) {
        if (auto* c = cam.get()) c->SetActive(true);
    };
    auto stopMusic = [] {
        if (auto sound = SoundManager::instance) sound->StopGamePlayBGM();
    };
    // The first kind found wins: ordinary monsters, then pineapples, then bosses. The boss branch
    // leaves the clock alone.
    if (auto* enemy = engine::FindObjectOfType<Enemy_Type>()) {
        show(enemy->Cam);
        kill_handling::SlowDown(kKillSlowMotion);
        stopMusic();
    } else if (auto* pineapple = engine::FindObjectOfType<PineAppleHandler>()) {
        show(pineapple->Cam);
        kill_handling::SlowDown(kKillSlowMotion);
        stopMusic();
    } else if (auto* boss = engine::FindObjectOfType<BossHandler>()) {
        show(boss->Cam);
        stopMusic();
    }
}

// ---------------------------------------------------------------- spawning

engine::Vec3 NPCSpawner::RingPoint(int32_t minRadius, int32_t maxRadiusExclusive) {
    // A whole number with the upper bound excluded, so 10 and 30 give 10 to 29.
    spawnRadius = static_cast<float>(engine::Random::Range(minRadius, maxRadiusExclusive));
    engine::Vec2 direction = engine::Random::insideUnitCircle();
    const float length = glm::length(direction);
    // Normalising puts the point on the ring itself, not inside it: (0.3, 0.4) becomes (0.6, 0.8),
    // which at radius 10 is 6 along x and 8 along z. A draw at the very centre has no direction
    // and uses +x.
    direction = length > 1e-6f ? direction / length : engine::Vec2(1.0f, 0.0f);
    // Without a player the ring is centred on the spawner.
    const engine::Vec3 centre = playerTransform ? playerTransform->transform.position() : transform().position();
    return {centre.x + direction.x * spawnRadius, centre.y, centre.z + direction.y * spawnRadius};
}

engine::Vec3 NPCSpawner::GetRandomSpawnPosition() { return RingPoint(minSpawnRadius, MaxSpawnRadius); }

engine::Vec3 NPCSpawner::GetRandomSpawnBossPosition() { return RingPoint(kBossRingMin, kBossRingMaxExclusive); }

engine::GameObject* NPCSpawner::Spawn(const engine::Template& t, const engine::Vec3& point) {
    if (!t) return nullptr;
    engine::Vec3 at = point;
    engine::NavMeshHit hit;
    // With no mesh, or none within reach, the point is used unchanged. A moved point may lie
    // nearer or farther than the ring's radius.
    if (engine::NavMesh::HasMesh() && engine::NavMesh::SamplePosition(point, hit, kMeshSnapDistance)) at = hit.position;
    engine::GameObject* enemy = engine::Instantiate(t, at, engine::Quat(1, 0, 0, 0), gameObject());
    // Only a monster that was really created is counted, since its death takes one off again.
    if (enemy) remainingEnemies += 1;
    return enemy;
}

// Points into the given list, so the result holds only while that list is unchanged; null when it
// is empty.
const engine::Template* NPCSpawner::RandomOf(const std::vector<engine::Template>& list) const {
    if (list.empty()) return nullptr;
    return &list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

void NPCSpawner::SpawnOrdinary() {
    if (const engine::Template* t = RandomOf(npcPrefab)) Spawn(*t, GetRandomSpawnPosition());
}

// On a boss level a count of 5 means four ordinary monsters now and the boss later. The target is
// overwritten only after the loop has used it, so this must run once per level.
void NPCSpawner::GenerateEnemies() {
    if (BossLevel) {
        StartCoroutine(InstantiateBoss());
        for (int32_t i = 0; i < numberOfEnemies - 1; ++i) SpawnOrdinary();
        numberOfEnemies = kUnreachableTarget;
        return;
    }
    for (int32_t i = 0; i < numberOfEnemies; ++i) SpawnOrdinary();
}

void NPCSpawner::GenerateSingleEnemy() {
    if (!BossLevel) {
        SpawnOrdinary();
        return;
    }
    // The boss and the ordinary monster share one point on the wide ring.
    const engine::Vec3 point = GetRandomSpawnBossPosition();
    const engine::Template* boss = RandomOf(Bosses);
    const engine::Template* ordinary = RandomOf(npcPrefab);
    if (boss) Spawn(*boss, point);
    if (ordinary) Spawn(*ordinary, point);
    PlayRoar();
}

void NPCSpawner::GenerateBossLevelEnimies() { SpawnOrdinary(); }

engine::Routine NPCSpawner::InstantiateBoss() {
    // Drawn before the wait, so the ring surrounds the place where the player stood then, not
    // where the boss finds them.
    const engine::Vec3 point = GetRandomSpawnPosition();
    const int32_t level = LevelSpawner::Instance ? LevelSpawner::Instance->levelNumber : -1;
    // Level 2 takes the first boss and level 4 the second; 8 and any other number take the third.
    const size_t boss = level == 2 ? 0 : level == 4 ? 1 : 2;
    co_await engine::WaitForSeconds{kBossDelay};
    ShowBossIntroduction(level);
    PlayRoar();
    // If the list has no such entry, the introduction and the roar still happen but nothing is
    // spawned.
    if (boss < Bosses.size()) Spawn(Bosses[boss], point);
}

void NPCSpawner::StartInstantiateBoss() { StartCoroutine(InstantiateBoss()); }

void NPCSpawner::ShowBossIntroduction(int32_t levelIndex) {
    LevelScreen* screen = LevelScreen::panels.get();
    if (!screen) return;
    int portrait = -1;
    const char* name = nullptr;
    if (levelIndex == 2)
        portrait = 0, name = "Fish BOSS";
    else if (levelIndex == 4)
        portrait = 1, name = "Grimace BOSS";
    else if (levelIndex == 8)
        portrait = 2, name = "Grimace King BOSS";
    // A level without a boss of its own passes -1 and an empty name. A null pointer must not reach
    // the string_view, whose constructor would read through it.
    screen->IntroduceBoss(portrait, name ? name : "");
}

void NPCSpawner::PlayRoar() {
    if (!SoundOn()) return;
    if (auto sound = SoundManager::instance) sound->PlayGrimaceRoarEffectSound();
}

// ---------------------------------------------------------------- the end of a level

void NPCSpawner::VictoryCelebration() {
    // Update schedules this every frame after the win, so whatever stands outside the `a` guard
    // must bear repeating.
    if (engine::GameObject* end = engine::World::Current().Find("CameraEnd")) end->SetActive(false);
    // A kinematic body is no longer moved by forces or collisions, which holds the player still.
    if (auto manager = GameManager::instance; manager && manager->player)
        if (auto* body = manager->player->GetComponent<engine::Rigidbody>()) body->isKinematic = true;

    // Moving `a` from 1 to 2 lets this part run once. It matters most for OnPanel, which would
    // otherwise count the level as played again and again.
    if (a == 1) {
        a = 2;
        if (auto* camera = generalCamera.get()) camera->SetEnabled(false);
        if (VictoryShowcase* showcase = VictoryShowcase::figures.get())
            if (engine::GameObject* figure = showcase->VictoryFigure()) figure->SetActive(true);
        if (auto* weapon = engine::FindObjectOfType<engine::ShooterWeapon>()) weapon->gameObject()->SetActive(false);
        Invoke(&NPCSpawner::OnPanel, kRewardPanelDelay);
    }
    // Repeated on each call, so controls that something else switches back on go off again.
    DisableControls();
}

void NPCSpawner::OnPanel() {
    if (auto* panel = RewardProgress.get()) panel->SetActive(true);
    Constant::GunSkinActive = false;
    const int32_t played = engine::PlayerPrefs::GetInt(keys::levelPlayed);
    // Raising the count flips it between odd and even, which makes Mission_Manager alternate
    // letter and kill levels. At the largest value it stays put instead of overflowing.
    engine::PlayerPrefs::SetInt(keys::levelPlayed, played < INT32_MAX ? played + 1 : played);
    // The event number counts from 1, so stored index 0 reports "lvl_1_complete". It follows the
    // profile's index, not the random level LevelSpawner may have drawn in its place.
    if (auto ads = IronSourceAdsManager::Instance)
        ads->SendFirebaseEvent("lvl_" + std::to_string(int64_t{engine::PlayerPrefs::GetInt(keys::selectedLevel)} + 1) +
                               "_complete");
}

void NPCSpawner::DisableControls() {
    for (size_t i = 1; i < controls.size(); ++i)
        if (auto* control = controls[i].get()) control->SetActive(false);
    // The first control is only flattened to zero width and stays active, unlike the others;
    // EnableControls restores its scale.
    if (!controls.empty())
        if (auto* first = controls[0].get()) first->transform.localScale = engine::Vec3(0.0f, 1.0f, 1.0f);
}

void NPCSpawner::EnableControls() {
    for (size_t i = 1; i < controls.size(); ++i)
        if (auto* control = controls[i].get()) control->SetActive(true);
    if (!controls.empty())
        if (auto* first = controls[0].get()) first->transform.localScale = engine::Vec3(1.0f);
}

void NPCSpawner::Home() {
    // Shown before the load is requested, so the overlay is already on while the menu loads.
    if (auto* overlay = Loading.get()) overlay->SetActive(true);
    engine::SceneManager::LoadScene("Menu");
}

REFLECT(NPCSpawner) {
    r.Field("npcPrefab", &NPCSpawner::npcPrefab);
    r.Field("Bosses", &NPCSpawner::Bosses);
    r.Field("controls", &NPCSpawner::controls);
    r.Field("playerTransform", &NPCSpawner::playerTransform);
    r.Field("minSpawnRadius", &NPCSpawner::minSpawnRadius);
    r.Field("MaxSpawnRadius", &NPCSpawner::MaxSpawnRadius);
    r.Field("spawnRadius", &NPCSpawner::spawnRadius);
    r.Field("numberOfEnemies", &NPCSpawner::numberOfEnemies);
    r.Field("killedEnemies", &NPCSpawner::killedEnemies);
    r.Field("remainingEnemies", &NPCSpawner::remainingEnemies);
    r.Field("completed", &NPCSpawner::completed);
    r.Field("BossLevel", &NPCSpawner::BossLevel);
    r.Field("camActive", &NPCSpawner::camActive);
    r.Field("a", &NPCSpawner::a);
    r.Field("generalCamera", &NPCSpawner::generalCamera);
    r.Field("mgr", &NPCSpawner::mgr);
    r.Field("completePanel", &NPCSpawner::completePanel);
    r.Field("Loading", &NPCSpawner::Loading);
    r.Field("RewardProgress", &NPCSpawner::RewardProgress);
    r.Field("remainingBots", &NPCSpawner::remainingBots);
    r.Field("scoreText", &NPCSpawner::scoreText);
    r.Getter<engine::Handle<NPCSpawner>>("instance", [](NPCSpawner&) { return NPCSpawner::instance; });
    r.Op("GenerateEnemies", &NPCSpawner::GenerateEnemies);
    r.Op("GenerateSingleEnemy", &NPCSpawner::GenerateSingleEnemy);
    r.Op("GenerateBossLevelEnimies", &NPCSpawner::GenerateBossLevelEnimies);
    // Registered through the wrapper because the coroutine has to be handed to StartCoroutine.
    r.Op("InstantiateBoss", &NPCSpawner::StartInstantiateBoss);
    r.Op("VictoryCelebration", &NPCSpawner::VictoryCelebration);
    r.Op("OnPanel", &NPCSpawner::OnPanel);
    r.Op("DisableControls", &NPCSpawner::DisableControls);
    r.Op("EnableControls", &NPCSpawner::EnableControls);
    r.Op("Home", &NPCSpawner::Home);
}
