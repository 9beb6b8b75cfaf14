// The in-level display of the player: a health bar and text, the weapon slot and the aiming
// cross. ShooterHooks::hudStarted runs when it starts.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {

class Image;
class Text;
class ThirdPersonController;
class WeaponSlotDisplay;

class ShooterHud : public Component {
    COMPONENT(ShooterHud)
public:
    Handle<ThirdPersonController> player;  // the scene's player when unset
    Handle<Image> healthBar;               // filled by health over maxHealth
    Handle<Text> healthText;
    Handle<WeaponSlotDisplay> weaponSlot;
    Handle<GameObject> crosshair;  // hidden while the player is dead

    void Start() override;
    void Update() override;
};

}  // namespace engine
