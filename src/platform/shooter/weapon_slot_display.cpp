/*
 * Copies the state of one inventory slot into up to three optional widgets: icon, name and rounds.
 * Refresh rebuilds them from scratch on every Update, so no change notice is needed, and it can
 * also be called by name through reflection.
 */
#include "platform/shooter/weapon_slot_display.h"

#include <fmt/format.h>

#include "platform/core/reflection.h"
#include "platform/core/world.h"
#include "platform/shooter/shooter_hooks.h"
#include "platform/shooter/shooter_inventory.h"
#include "platform/shooter/shooter_weapon.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace engine {

void WeaponSlotDisplay::Refresh() {
    if (!inventory) inventory = World::Current().FindObjectOfType<ShooterInventory>();
    const InventoryItem* item = inventory ? inventory->EquippedItem(area) : nullptr;

    if (Image* img = icon.get()) {
        // An empty slot hides the image but leaves its old sprite in place.
        img->SetEnabled(item != nullptr);
        if (item) {
            std::optional<std::string> over = ShooterHooks::slotIcon ? ShooterHooks::slotIcon(*item) : std::nullopt;
            if (over) {
                img->sprite = *over;
                // The hook supplies no colour, so only alpha is forced to full, in case an earlier
                // item's iconColor left the image faint.
                img->color.a = 1.0f;
            } else {
                img->sprite = item->icon;
                img->color = item->iconColor;
            }
        }
    }
    if (Text* t = nameText.get()) t->text = item ? item->name : std::string();
    if (Text* t = roundsText.get()) {
        // EquippedWeapon takes no area, so its rounds are shown only when this display watches the
        // hand area.
        ShooterWeapon* w = item && area == ShooterInventory::kHandArea ? inventory->EquippedWeapon() : nullptr;
        if (w) {
            const int32_t loaded = w->LoadedRounds();  // may set up the clip, so read it first
            t->text = fmt::format("{}/{}", loaded, w->clipSize);
        } else {
            t->text.clear();
        }
    }
}

REFLECT(WeaponSlotDisplay) {
    r.Field("inventory", &WeaponSlotDisplay::inventory);
    r.Field("area", &WeaponSlotDisplay::area);
    r.Field("icon", &WeaponSlotDisplay::icon);
    r.Field("roundsText", &WeaponSlotDisplay::roundsText);
    r.Field("nameText", &WeaponSlotDisplay::nameText);
    r.Op("Refresh", &WeaponSlotDisplay::Refresh);
}

}  // namespace engine
