/*
 * Keeps the score of the level and resets values that live outside the component. Awake claims the
 * shared instance and starts the music; Start restores the volume, clears the stored damage and
 * empties the gun. GetReward recomputes the coins from the counters on each call, so repeated
 * calls do not add up.
 */
#include "level/game_manager.h"

#include <algorithm>
#include <climits>

#include "audio/sound_manager.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/reflection.h"
#include "platform/prefs/player_prefs.h"
#include "profile/constant.h"
#include "profile/profile_keys.h"

engine::Handle<GameManager> GameManager::instance;

void GameManager::Awake() {
    LevelFail = false;
    if (!instance) instance = this;
    PlayGameplayBGM();
}

void GameManager::Start() {
    engine::AudioListener::SetVolume(1.0f);
    engine::PlayerPrefs::SetInt(keys::Damage, 0);
    // Zero rounds makes the level controller reload the gun on its next frame.
    Constant::Ammo = 0;
    Constant::oneTimeAmmoUpdate = false;
}

void GameManager::PlayGameplayBGM() {
    if (engine::PlayerPrefs::GetFloat(keys::musicValue) == 0.0f) return;
    if (auto sound = SoundManager::instance) sound->PlayGameplayBGM();
}

// Three kills and two headshots give 3 * 1000 + 2 * 500 = 4000.
int32_t GameManager::GetReward() {
    // Counters written from outside (the driver) must not overflow the sum.
    const int64_t reward = int64_t{killedEnemies} * 1000 + int64_t{headshots} * 500;
    // Clamping has to come before the cast: 3,000,000 kills make 3,000,000,000, which is stored as
    // 2,147,483,647.
    levelReward = static_cast<int32_t>(std::clamp<int64_t>(reward, INT32_MIN, INT32_MAX));
    return levelReward;
}

REFLECT(GameManager) {
    r.Getter<engine::Handle<GameManager>>("instance", [](GameManager&) { return GameManager::instance; });
    r.Field("killedEnemies", &GameManager::killedEnemies);
    r.Field("headshots", &GameManager::headshots);
    r.Field("levelReward", &GameManager::levelReward);
    r.Field("LevelFail", &GameManager::LevelFail);
    r.Field("player", &GameManager::player);
    r.Op("PlayGameplayBGM", &GameManager::PlayGameplayBGM);
    r.Op("GetReward", &GameManager::GetReward);
}
