/*
 * Handles two buttons: claim passes request 7 to the menu manager if one exists and leaves this
 * object open, cross destroys it.
 */
#include "menu/try_character.h"

#include "menu/menu_manager.h"
#include "platform/core/reflection.h"
#include "platform/core/world.h"

void TryCharacter::onPress_Claim() {
    if (auto menu = Menu_Manager::MenuManager) menu->Handler_RewardedBtnForCharacters(7);
}

void TryCharacter::onPress_Cross() { engine::Destroy(gameObject()); }

REFLECT(TryCharacter) {
    r.Op("onPress_Claim", &TryCharacter::onPress_Claim);
    r.Op("onPress_Cross", &TryCharacter::onPress_Cross);
}
