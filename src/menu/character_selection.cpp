#include "menu/character_selection.h"

#include <algorithm>
#include <cstdint>

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/prefs/player_prefs.h"
#include "profile/prefs_manager.h"

void CharacterSelection::OnEnable() {
    engine::Log("iValue=");
    // The stored count is clamped to the grid: a damaged profile (a huge or the largest value)
    // must not keep the menu looping for ever.
    const int64_t grid = static_cast<int64_t>(std::max(LockedCharacters.size(), UnlockedCharacters.size()));
    const int64_t last = std::min<int64_t>(engine::PlayerPrefs::GetInt(PrefsManager::CharactersUnlocked), grid - 1);
    for (int64_t i = 0; i <= last; ++i) {
        engine::Log("iValue=" + std::to_string(i));
        const auto at = static_cast<size_t>(i);
        // Entries past the grid's end are a scene mistake; the rest of the grid still updates.
        if (at < LockedCharacters.size())
            if (auto* o = LockedCharacters[at].get()) o->SetActive(false);
        if (at < UnlockedCharacters.size())
            if (auto* o = UnlockedCharacters[at].get()) o->SetActive(true);
    }
}

REFLECT(CharacterSelection) {
    r.Field("LockedCharacters", &CharacterSelection::LockedCharacters);
    r.Field("UnlockedCharacters", &CharacterSelection::UnlockedCharacters);
}
