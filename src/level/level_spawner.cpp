/*
 * Sets up the level in two steps. Awake fixes the level number and marks boss levels; Start then
 * passes the enemy count to the level controller and shows one layout. The controller must have
 * set its shared instance first, otherwise both hand-overs are skipped.
 */
#include "level/level_spawner.h"

#include <string>

#include "level/npc_spawner.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/reflection.h"
#include "platform/prefs/player_prefs.h"
#include "profile/profile_keys.h"

engine::Handle<LevelSpawner> LevelSpawner::Instance;

namespace {
constexpr int32_t kLevelCount = 10;  // past these, random replays of the first nine
constexpr int32_t kReplayLevels = 9;
}  // namespace

// Indices count from 0, so these are the third, fifth and ninth levels.
bool LevelSpawner::IsBossLevel(int32_t levelIndex) { return levelIndex == 2 || levelIndex == 4 || levelIndex == 8; }

void LevelSpawner::Awake() {
    Instance = this;
    levelNumber = engine::PlayerPrefs::GetInt(keys::selectedLevel);
    // The upper bound is excluded, so a stored 10 or more plays one of 0 to 8. The profile keeps
    // its own value, and each load draws afresh.
    if (levelNumber >= kLevelCount) levelNumber = engine::Random::Range(0, kReplayLevels);
    if (IsBossLevel(levelNumber))
        if (auto spawner = NPCSpawner::instance) spawner->BossLevel = true;
}

void LevelSpawner::Start() {
    if (auto spawner = NPCSpawner::instance) {
        if (levelNumber >= 0 && static_cast<size_t>(levelNumber) < numberOfEnemies.size())
            spawner->numberOfEnemies = numberOfEnemies[static_cast<size_t>(levelNumber)];
        else
            engine::Log("LevelSpawner: no enemy count for level " + std::to_string(levelNumber) + "; the level keeps " +
                        std::to_string(spawner->numberOfEnemies));
    }
    const int children = static_cast<int>(gameObject()->childCount());
    // With four children this draws 0, 1 or 2.
    int index = engine::Random::Range(0, children - 1);                      // the last layout is never drawn
    // The same odd counts make Mission_Manager start a word mission, so the two tests must stay in
    // step.
    if (engine::PlayerPrefs::GetInt(keys::levelPlayed) % 2 != 0) index = 1;  // letter levels
    if (engine::GameObject* layout = gameObject()->child(static_cast<size_t>(index))) layout->SetActive(true);
}

REFLECT(LevelSpawner) {
    r.Getter<engine::Handle<LevelSpawner>>("Instance", [](LevelSpawner&) { return LevelSpawner::Instance; });
    r.Field("levelNumber", &LevelSpawner::levelNumber);
    r.Field("numberOfEnemies", &LevelSpawner::numberOfEnemies);
}
