/*
 * Shows the stored score as a dollar amount, read afresh each time the panel is enabled; Back only
 * deactivates the object, so reopening it refreshes the label.
 */
#include "menu/shop.h"

#include <string>

#include "platform/core/reflection.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/text.h"
#include "profile/profile_keys.h"

void Shop::OnEnable() { UpdateScore(); }

void Shop::UpdateScore() {
    if (ScoreText) ScoreText->text = "$ " + std::to_string(engine::PlayerPrefs::GetInt(keys::score));
}

void Shop::OnPress_Back() { gameObject()->SetActive(false); }

REFLECT(Shop) {
    r.Field("ScoreText", &Shop::ScoreText);
    r.Op("UpdateScore", &Shop::UpdateScore);
    r.Op("OnPress_Back", &Shop::OnPress_Back);
}
