/*
 * Copies the player's health and death state into the HUD widgets each frame, skipping widgets
 * that are not set. Start looks for the player once, before the hook, so the hook can see or
 * replace it. While there is no player, the widgets keep their last state.
 */
#include "platform/shooter/shooter_hud.h"

#include <cmath>

#include "platform/core/reflection.h"
#include "platform/core/world.h"
#include "platform/shooter/shooter_hooks.h"
#include "platform/shooter/third_person_controller.h"
#include "platform/shooter/weapon_slot_display.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace engine {

void ShooterHud::Start() {
    if (!player) player = World::Current().FindObjectOfType<ThirdPersonController>();
    if (ShooterHooks::hudStarted) ShooterHooks::hudStarted(*this);
}

void ShooterHud::Update() {
    ThirdPersonController* p = player.get();
    if (!p) return;
    if (Image* bar = healthBar.get()) bar->fillAmount = p->maxHealth > 0.0f ? p->health / p->maxHealth : 0.0f;
    // Rounded up, so 0.4 health reads 1 and 0 appears only when nothing is left.
    if (Text* t = healthText.get()) t->text = std::to_string(static_cast<int>(std::ceil(std::max(0.0f, p->health))));
    if (GameObject* c = crosshair.get()) c->SetActive(!p->IsDead());
}

REFLECT(ShooterHud) {
    r.Field("player", &ShooterHud::player);
    r.Field("healthBar", &ShooterHud::healthBar);
    r.Field("healthText", &ShooterHud::healthText);
    r.Field("weaponSlot", &ShooterHud::weaponSlot);
    r.Field("crosshair", &ShooterHud::crosshair);
}

}  // namespace engine
