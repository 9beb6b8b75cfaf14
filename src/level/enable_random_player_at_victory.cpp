#include "level/enable_random_player_at_victory.h"

#include "audio/sound_manager.h"
#include "platform/core/random.h"
#include "platform/core/reflection.h"
#include "platform/core/time.h"
#include "platform/prefs/player_prefs.h"
#include "profile/profile_keys.h"

void EnableRandomPlayerAtVictory::Start() {
    if (engine::PlayerPrefs::GetFloat(keys::soundValue) != 0.0f)
        if (auto sound = SoundManager::instance) sound->PlayVictorySound();
    const int pose = engine::Random::Range(0, 2);
    if (static_cast<size_t>(pose) < objs.size())
        if (auto* o = objs[static_cast<size_t>(pose)].get()) o->SetActive(true);
}

void EnableRandomPlayerAtVictory::Update() {
    // This ends the kill's slow motion; a pop-up or the settings that froze the game keep it
    // frozen until they close, and they restore the speed themselves.
    if (engine::Time::timeScale() > 0.0f) engine::Time::SetTimeScale(1.0f);
}

REFLECT(EnableRandomPlayerAtVictory) { r.Field("objs", &EnableRandomPlayerAtVictory::objs); }
