// The player's items (guns, each with the weapon object it shows in the hand and the icon of
// the weapon slot) and what is equipped. Items are equipped into equip areas, each with its
// slots and a current slot; the current slot of area 0 is the hand: its item's weapon object
// is shown under `hand` and is the active weapon, while every other item's weapon is hidden.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/renderers.h"

namespace engine {

class ShooterWeapon;

struct InventoryItem {
    std::string name;  // how the game and buttons name it ("Pistol")
    std::string icon;  // picture on the weapon slot
    Color iconColor;
    Handle<GameObject> weapon;  // the gun shown in the hand while equipped
};

class ShooterInventory : public Component {
    COMPONENT(ShooterInventory)
public:
    static constexpr int32_t kHandArea = 0;

    std::vector<InventoryItem> items;
    Handle<GameObject> hand;  // equipped guns are held here; where they stand when unset
    int32_t equipAreas = 1;
    int32_t slotsPerArea = 1;

    // Puts the item into the current slot of `area`, replacing what was there. In area 0 its
    // weapon is shown at once and becomes the active weapon; with the equip animation it
    // cannot fire until the weapon's equip time has passed. False (with a log line) for an
    // unknown item or area.
    bool EquipItemToSlot(std::string_view itemName, int32_t area = kHandArea, bool playEquipAnimation = false);
    bool EquipItemToSlot(const InventoryItem& item, int32_t area = kHandArea, bool playEquipAnimation = false);
    // The same into the hand without the animation, for buttons and the driver.
    bool Equip(const std::string& itemName);
    // Empties the current slot of an area (area 0: the gun is put away).
    void UnequipArea(int32_t area);
    // Switches an area's current slot (area 0: the gun in that slot is taken in hand).
    bool SetCurrentSlot(int32_t area, int32_t slot);

    const InventoryItem* FindItem(std::string_view name) const;
    // The item in an area's current slot, or null.
    const InventoryItem* EquippedItem(int32_t area = kHandArea) const;
    // The weapon of the item in hand, or null.
    ShooterWeapon* EquippedWeapon() const;

    void Awake() override;
    void Start() override;

private:
    struct Area {
        std::vector<int> slots;  // item indices, -1 empty
        int current = 0;
    };
    void EnsureAreas();
    bool ValidArea(int32_t area) const;
    void ShowHand();
    int IndexOf(const InventoryItem& item) const;

    std::vector<Area> areas_;
};

}  // namespace engine
