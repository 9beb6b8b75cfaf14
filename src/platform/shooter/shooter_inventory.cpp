/*
 * Tracks which item sits in which equip slot and keeps the visible gun in step with it. Slots hold
 * indices into `items`, not copies, so reordering that vector changes what is equipped. Equipping,
 * unequipping and switching slots write the index first; for the hand area they then call
 * ShowHand, which rereads it and updates the weapon objects.
 */
#include "platform/shooter/shooter_inventory.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/shooter/shooter_weapon.h"

namespace engine {

void ShooterInventory::Awake() { EnsureAreas(); }

void ShooterInventory::EnsureAreas() {
    // Built once: later changes to equipAreas or slotsPerArea have no effect.
    if (!areas_.empty()) return;
    // At least one area with one slot, so the hand exists and its current slot 0 is a valid index
    // even when the settings are zero or negative.
    areas_.assign(static_cast<size_t>(std::max(1, equipAreas)), Area{});
    for (Area& a : areas_) a.slots.assign(static_cast<size_t>(std::max(1, slotsPerArea)), -1);
}

void ShooterInventory::Start() { ShowHand(); }

// Before EnsureAreas has run there are no areas, so every number is refused.
bool ShooterInventory::ValidArea(int32_t area) const { return area >= 0 && area < static_cast<int32_t>(areas_.size()); }

int ShooterInventory::IndexOf(const InventoryItem& item) const {
    // Matching by address first tells apart two items that share a name. A copy of an item matches
    // no address and falls through to the first item of that name.
    for (size_t i = 0; i < items.size(); ++i)
        if (&items[i] == &item) return static_cast<int>(i);
    const InventoryItem* byName = FindItem(item.name);
    return byName ? static_cast<int>(byName - items.data()) : -1;
}

const InventoryItem* ShooterInventory::FindItem(std::string_view name) const {
    for (const InventoryItem& i : items)
        if (i.name == name) return &i;
    return nullptr;
}

bool ShooterInventory::EquipItemToSlot(std::string_view itemName, int32_t area, bool playEquipAnimation) {
    const InventoryItem* item = FindItem(itemName);
    if (!item) {
        Log("ShooterInventory: no item named '" + std::string(itemName) + "'");
        return false;
    }
    return EquipItemToSlot(*item, area, playEquipAnimation);
}

// The item and the area are both checked before anything is written, so a failed call leaves the
// slots as they were.
bool ShooterInventory::EquipItemToSlot(const InventoryItem& item, int32_t area, bool playEquipAnimation) {
    EnsureAreas();  // may be equipped before the component woke
    const int index = IndexOf(item);
    if (index < 0) {
        Log("ShooterInventory: '" + item.name + "' is not an item of this inventory");
        return false;
    }
    if (!ValidArea(area)) {
        Log("ShooterInventory: no equip area " + std::to_string(area));
        return false;
    }
    Area& a = areas_[static_cast<size_t>(area)];
    a.slots[static_cast<size_t>(a.current)] = index;
    if (area == kHandArea) {
        ShowHand();
        if (ShooterWeapon* w = EquippedWeapon()) {
            // Without the animation an earlier equip delay is left running, not cleared.
            if (playEquipAnimation) w->BeginEquip(w->equipTime);
        }
    }
    return true;
}

bool ShooterInventory::Equip(const std::string& itemName) { return EquipItemToSlot(itemName, kHandArea, false); }

void ShooterInventory::UnequipArea(int32_t area) {
    if (!ValidArea(area)) return;
    Area& a = areas_[static_cast<size_t>(area)];
    a.slots[static_cast<size_t>(a.current)] = -1;
    if (area == kHandArea) ShowHand();
}

bool ShooterInventory::SetCurrentSlot(int32_t area, int32_t slot) {
    if (!ValidArea(area)) return false;
    Area& a = areas_[static_cast<size_t>(area)];
    // EquippedItem and the equip methods index `slots` with `current` unchecked, so a bad slot
    // must be refused here.
    if (slot < 0 || slot >= static_cast<int32_t>(a.slots.size())) return false;
    a.current = slot;
    if (area == kHandArea) ShowHand();
    return true;
}

const InventoryItem* ShooterInventory::EquippedItem(int32_t area) const {
    if (!ValidArea(area)) return nullptr;
    const Area& a = areas_[static_cast<size_t>(area)];
    const int index = a.slots[static_cast<size_t>(a.current)];
    // Covers both an empty slot (-1) and an index left past the end after `items` shrank. The
    // pointer leads into the vector, so do not keep it across changes to `items`.
    return index >= 0 && index < static_cast<int>(items.size()) ? &items[static_cast<size_t>(index)] : nullptr;
}

ShooterWeapon* ShooterInventory::EquippedWeapon() const {
    const InventoryItem* item = EquippedItem(kHandArea);
    if (!item || !item->weapon) return nullptr;
    return item->weapon->GetComponentInChildren<ShooterWeapon>(true);
}

// Only the gun in hand is shown; every other item's gun is put away.
void ShooterInventory::ShowHand() {
    const InventoryItem* inHand = EquippedItem(kHandArea);
    for (const InventoryItem& i : items)
        if (i.weapon && &i != inHand) i.weapon->SetActive(false);
    if (!inHand || !inHand->weapon) return;
    GameObject* gun = inHand->weapon.get();
    // The pose is reset only when the gun changes parent, so an offset given to it in the hand
    // survives being put away and drawn again.
    if (GameObject* h = hand.get(); h && gun->parent() != h) {
        gun->SetParent(h, false);
        gun->transform.localPosition = Vec3(0.0f);
        gun->transform.localRotation = Quat(1, 0, 0, 0);
    }
    // Showing comes after the hiding loop, so a weapon object shared by two items still ends up
    // visible.
    gun->SetActive(true);
}

REFLECT(ShooterInventory) {
    r.Field("hand", &ShooterInventory::hand);
    r.Getter<std::string>("equippedItem", [](ShooterInventory& inv) {
        const InventoryItem* i = inv.EquippedItem(ShooterInventory::kHandArea);
        return i ? i->name : std::string();
    });
    r.Getter<int32_t>("itemCount", [](ShooterInventory& inv) { return static_cast<int32_t>(inv.items.size()); });
    r.Op("Equip", &ShooterInventory::Equip);
}

}  // namespace engine
