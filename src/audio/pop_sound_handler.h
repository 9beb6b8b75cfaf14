// Put on a pop-up window: plays the pop-up sound when the window is created and closes it on
// Okay.
#pragma once

#include "platform/core/component.h"

class PopSoundHandler : public engine::Component {
    COMPONENT(PopSoundHandler)
public:
    void Awake() override;
    void onPress_Okay();
};
