/*
 * Gives a pop-up its opening and closing sounds, both subject to the stored sound switch and to a
 * sound manager being present.
 */
#include "audio/pop_sound_handler.h"

#include "audio/sound_manager.h"
#include "platform/core/reflection.h"
#include "platform/core/world.h"
#include "platform/prefs/player_prefs.h"
#include "profile/profile_keys.h"

using engine::PlayerPrefs;

void PopSoundHandler::Awake() {
    // PlayPopUpSound does not look at the switch itself, so it is checked here.
    if (PlayerPrefs::GetFloat(keys::soundValue) != 0.0f)
        if (auto sound = SoundManager::instance) sound->PlayPopUpSound();
}

void PopSoundHandler::onPress_Okay() {
    if (PlayerPrefs::GetFloat(keys::soundValue) != 0.0f)
        if (auto sound = SoundManager::instance) sound->PlayClickSound();
    engine::Destroy(gameObject());
}

REFLECT(PopSoundHandler) { r.Op("onPress_Okay", &PopSoundHandler::onPress_Okay); }
