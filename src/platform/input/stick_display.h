// The movement stick as the player sees it: a base and a knob drawn on the level's HUD. Put on
// the widget where the stick rests; `base` is a widget centred in it and `knob` one centred in
// the base. While a finger holds the stick the base moves to where the finger went down and
// the knob follows the finger, never further out than the stick's reach (the base's radius);
// when the finger lifts, the base goes back to rest and the knob to its centre. Without a
// finger the knob shows what the keys or the driver hold.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {

class StickDisplay : public Component {
    COMPONENT(StickDisplay)
public:
    Handle<GameObject> base;
    Handle<GameObject> knob;

    void LateUpdate() override;  // after the frame's input and movement
};

}  // namespace engine
