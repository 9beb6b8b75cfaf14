#include "menu/change_material.h"

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/prefs/player_prefs.h"

void ChangeMaterial::Awake() {
    if (engine::PlayerPrefs::GetInt("selectedPlayer") == 7) Invoke(&ChangeMaterial::ChangeNow, 1.0f);
}

void ChangeMaterial::ChangeNow() {
    if (skin1) skin1->SetActive(false);
    if (skin2) skin2->SetActive(true);
}

REFLECT(ChangeMaterial) {
    r.Field("skin1", &ChangeMaterial::skin1);
    r.Field("skin2", &ChangeMaterial::skin2);
    r.Op("ChangeNow", &ChangeMaterial::ChangeNow);
}
