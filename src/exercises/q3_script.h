// Shakes the main camera on request.
#pragma once

#include "platform/core/component.h"

class Q3Script : public engine::Component {
    COMPONENT(Q3Script)
public:
    // Out of line, so that any use of the class links in its registration.
    ~Q3Script() override;

    void ShakeCamera();
};
