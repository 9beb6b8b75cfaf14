// Sits on the root of a pop-up made from a template; its close button removes the whole
// pop-up.
#pragma once

#include "platform/core/component.h"

class PopUpCloser : public engine::Component {
    COMPONENT(PopUpCloser)
public:
    void OnPress_Close();
};
