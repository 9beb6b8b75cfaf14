// What the player sees of their own death before the game answers it: the character falls
// on its back and the screen dims over `dimSeconds` (the wait before the fail panel). A
// revive stands it up and clears the screen at once.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/transform.h"

namespace engine {

class Image;
class ThirdPersonController;

class DeathView : public Component {
    COMPONENT(DeathView)
public:
    Handle<ThirdPersonController> player;
    Handle<GameObject> model;  // what falls (the character's model under the player)
    Handle<Image> dim;         // a full-screen dark cover
    float fallSeconds = 0.7f;
    float dimSeconds = 3.0f;
    float dimAlpha = 0.6f;

    // Seconds of game time since the death; below 0 while alive.
    float deadFor() const { return deadFor_; }

    void Start() override;
    void Update() override;

private:
    void Stand();

    float deadFor_ = -1.0f;
    Quat standing_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine
