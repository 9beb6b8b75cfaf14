// The controller of one level: spawns the enemies on a ring around the player when the
// mission starts, introduces the boss on boss levels, keeps and shows the kill counters,
// detects the win of a kill-count level, plays the kill camera, the slow motion and the
// victory celebration, hands over to the reward panel, switches the on-screen controls off
// and on, and reloads the player's gun whenever the shared rounds drop to zero.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/core/template.h"

namespace engine {
class Camera;
class Text;
}  // namespace engine

class Mission_Manager;

class NPCSpawner : public engine::Component {
    COMPONENT(NPCSpawner)
public:
    std::vector<engine::Template> npcPrefab;  // ordinary monsters; each spawn picks one
    std::vector<engine::Template> Bosses;     // 0 the fish boss, 1 grimace, 2 the grimace king
    // On-screen controls: entry 0 is hidden by scaling, the others by deactivation.
    std::vector<engine::Handle<engine::GameObject>> controls;
    engine::Handle<engine::GameObject> playerTransform;  // centre of the spawn ring
    int32_t minSpawnRadius = 0;
    int32_t MaxSpawnRadius = 0;  // exclusive
    float spawnRadius = 0.0f;    // drawn for the latest spawn
    int32_t numberOfEnemies = 5;
    int32_t killedEnemies = 0;
    // Monsters alive: every spawn adds one and every kill takes one, so it never goes below
    // zero on boss and letter levels, where kills bring new monsters.
    int32_t remainingEnemies = 0;
    bool completed = false;
    bool BossLevel = false;
    bool camActive = false;
    int32_t a = 1;  // 1 until the one-time part of the celebration has run
    engine::Handle<engine::Camera> generalCamera;
    engine::Handle<Mission_Manager> mgr;
    engine::Handle<engine::GameObject> completePanel;
    engine::Handle<engine::GameObject> Loading;
    engine::Handle<engine::GameObject> RewardProgress;
    engine::Handle<engine::Text> remainingBots;
    engine::Handle<engine::Text> scoreText;
    static engine::Handle<NPCSpawner> instance;

    void Awake() override;
    void Start() override;
    void Update() override;

    void GenerateEnemies();
    void GenerateSingleEnemy();
    void GenerateBossLevelEnimies();
    engine::Routine InstantiateBoss();
    engine::Vec3 GetRandomSpawnPosition();
    engine::Vec3 GetRandomSpawnBossPosition();
    void VictoryCelebration();
    void OnPanel();
    void DisableControls();
    void EnableControls();
    void Home();
    // Starts InstantiateBoss as a routine of this controller: how buttons and the driver run it.
    void StartInstantiateBoss();

    // What the kill-count check sees as a win: kills at or past the target, so two kills in
    // one frame cannot step over it.
    bool KillTargetReached() const;

private:
    engine::Vec3 RingPoint(int32_t minRadius, int32_t maxRadiusExclusive);
    engine::GameObject* Spawn(const engine::Template& t, const engine::Vec3& point);
    const engine::Template* RandomOf(const std::vector<engine::Template>& list) const;
    void SpawnOrdinary();
    void StartKillCamera();
    void ShowBossIntroduction(int32_t levelIndex);
    void PlayRoar();
};
