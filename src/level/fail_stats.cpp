/*
 * Prepares the panel each time it is enabled, in independent steps: a missing text, score manager,
 * spawner or sound manager skips only its own part. The fail music follows the music setting,
 * where 0 means off.
 */
#include "level/fail_stats.h"

#include <string>

#include "audio/sound_manager.h"
#include "level/game_manager.h"
#include "level/npc_spawner.h"
#include "platform/core/reflection.h"
#include "platform/core/time.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/text.h"
#include "profile/profile_keys.h"

void FailStats::OnEnable() {
    engine::Time::SetTimeScale(1.0f);
    // The count is copied once, so a later kill does not change the text.
    if (auto* text = killedText.get(); text && GameManager::instance)
        text->text = std::to_string(GameManager::instance->killedEnemies);
    if (auto spawner = NPCSpawner::instance) spawner->DisableControls();
    if (engine::PlayerPrefs::GetFloat(keys::musicValue) != 0.0f)
        if (auto sound = SoundManager::instance) sound->PlayLevelFailBGM();
}

REFLECT(FailStats) { r.Field("killedText", &FailStats::killedText); }
