// What the player's hands ask of the shooter: whether to fire. The on-screen fire button (or
// code that holds it, such as an aim assistant) sets `shotInput.inUse` and `firing`; a held
// fire key does the same on a desktop. The shooter manager fires while any of them holds and
// the input is enabled.
#pragma once

#include "platform/core/component.h"
#include "platform/input/key_code.h"

namespace engine {

// One virtual button of the input: held by something now.
struct ShotInput {
    bool inUse = false;
};

class ShooterInput : public Component {
    COMPONENT(ShooterInput)
public:
    bool firing = false;
    ShotInput shotInput;
    bool inputEnabled = true;
    KeyCode fireKey = KeyCode::Space;

    bool WantsToFire() const;
};

}  // namespace engine
