// The HUD's weapon slot: the icon of the item in an equip area's current slot and the loaded
// rounds over the clip size ("12/30") of its gun. ShooterHooks::slotIcon may replace the
// icon; nothing is shown while the slot is empty.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {

class Image;
class Text;
class ShooterInventory;

class WeaponSlotDisplay : public Component {
    COMPONENT(WeaponSlotDisplay)
public:
    Handle<ShooterInventory> inventory;  // the scene's inventory when unset
    int32_t area = 0;
    Handle<Image> icon;
    Handle<Text> roundsText;
    Handle<Text> nameText;

    void Refresh();
    void Update() override { Refresh(); }
};

}  // namespace engine
