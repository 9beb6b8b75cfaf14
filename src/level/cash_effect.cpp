/*
 * Does all its work on enabling: the coin sound depends on the stored sound setting, where 0 means
 * off, while the removal is scheduled whether or not a sound played.
 */
#include "level/cash_effect.h"

#include "audio/sound_manager.h"
#include "platform/core/reflection.h"
#include "platform/core/world.h"
#include "platform/prefs/player_prefs.h"
#include "profile/profile_keys.h"

namespace {
constexpr float kLifetime = 1.2f;
}

void CashEffect::OnEnable() {
    if (engine::PlayerPrefs::GetFloat(keys::soundValue) != 0.0f)
        if (auto* sounds = SoundManager::instance.get()) sounds->PlayCoinsEffectSound();
    engine::Destroy(gameObject(), kLifetime);
}

REFLECT(CashEffect) { (void)r; }
