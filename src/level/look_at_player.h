// A character part (a head, a whole bystander) that turns to watch the player when the player
// comes close, never much further than `angleLimit` from the way its hierarchy's root faces.
// Within 10 m a peaceful character's animator is paused so the turn shows.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {
class Animator;
}

class LookAtPlayer : public engine::Component {
    COMPONENT(LookAtPlayer)
public:
    engine::Handle<engine::GameObject> playerTransform;
    engine::Vec3 defaultFacing{0.0f, 0.0f, 1.0f};  // working value
    float angleLimit = 60.0f;                      // degrees
    float rotationDamping = 3.0f;
    float distance = 0.0f;  // working value
    engine::Handle<engine::Animator> characterAnimator;

    void LateUpdate() override;
};
