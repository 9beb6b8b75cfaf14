// The red glow round the screen's edge that tells the player they are being hurt: it flares
// at each hit and fades, and keeps a slow pulse while health is low.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {

class Image;
class ThirdPersonController;

class DamageEdge : public Component {
    COMPONENT(DamageEdge)
public:
    Handle<ThirdPersonController> player;  // the scene's player when unset
    Handle<Image> edge;                    // a full-screen picture, clear in the middle
    float fadeSeconds = 0.6f;
    float lowHealth = 0.3f;  // of maxHealth: below it the edge pulses
    float peakAlpha = 0.85f;

    // How strongly the edge shows now, 0..1 (before peakAlpha).
    float strength() const { return strength_; }

    void Update() override;

private:
    float strength_ = 0.0f;
    float lastHealth_ = -1.0f;
    double pulse_ = 0.0;
};

}  // namespace engine
