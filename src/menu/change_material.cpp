/*
 * Swaps one mesh for another a second after Awake, if the stored player is a catalogue character
 * with two looks. IsCharacter is tested before CharacterAt, so a stored number outside the
 * catalogue is not looked up.
 */
#include "menu/change_material.h"

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/prefs/player_prefs.h"
#include "profile/game_catalogue.h"
#include "profile/profile_keys.h"

void ChangeMaterial::Awake() {
    // Only the character with two looks changes into its other one.
    const int player = engine::PlayerPrefs::GetInt(keys::selectedPlayer);
    if (catalogue::IsCharacter(player) && catalogue::CharacterAt(player).twoLooks)
        Invoke(&ChangeMaterial::ChangeNow, 1.0f);
}

void ChangeMaterial::ChangeNow() {
    // Each mesh is tested separately, so one left unset is skipped.
    if (skin1) skin1->SetActive(false);
    if (skin2) skin2->SetActive(true);
}

REFLECT(ChangeMaterial) {
    r.Field("skin1", &ChangeMaterial::skin1);
    r.Field("skin2", &ChangeMaterial::skin2);
    r.Op("ChangeNow", &ChangeMaterial::ChangeNow);
}
