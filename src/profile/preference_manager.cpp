/*
 * Reads and writes the launch counter straight through PlayerPrefs, with no cached copy.
 */
#include "profile/preference_manager.h"

#include "platform/prefs/player_prefs.h"

int32_t PreferenceManager::SessionCount() { return engine::PlayerPrefs::GetInt(_sessionCount); }

void PreferenceManager::SetSessionCount(int32_t value) { engine::PlayerPrefs::SetInt(_sessionCount, value); }
