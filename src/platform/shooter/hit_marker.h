// The tick at the crosshair that tells the player a shot landed: `bodyMark` for a hit on a
// monster's body, `headMark` (which wins while both would show) for a head shot. Shots
// report through Flash; the first live marker of the scene shows it.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {

class HitMarker : public Component {
    COMPONENT(HitMarker)
public:
    Handle<GameObject> bodyMark;
    Handle<GameObject> headMark;
    float showSeconds = 0.14f;  // of real time, so slow motion does not stretch it

    // A shot hurt a monster (its head when `head`).
    static void Flash(bool head);
    void Show(bool head);

    void Update() override;

private:
    double bodyUntil_ = -1.0, headUntil_ = -1.0;
};

}  // namespace engine
