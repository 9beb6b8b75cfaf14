// Aims for the player. Whenever the screen centre points at a monster's body in front of the
// player character (ahead of it along the line of sight) it holds the fire button down (the
// shooter then fires at its own rate); a look at such a monster's head deals 100 damage
// straight away each frame, and the head shot that kills it is counted once. Aiming at
// anything else lets go of the button; aiming at empty space leaves it as it is.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {
class ShooterFireButton;
class ShooterInput;
}  // namespace engine

class AutoFire : public engine::Component {
    COMPONENT(AutoFire)
public:
    engine::Handle<engine::ShooterInput> shooterScript;
    engine::Handle<engine::ShooterFireButton> btn;
    bool disableFiring = true;  // this component holds the fire button down

    void Update() override;

private:
    bool InFront(const engine::GameObject& target, const engine::GameObject* player, const engine::Vec3& sight) const;
    void Press();
    void Release();
    void HeadShot(engine::GameObject& head);
};
