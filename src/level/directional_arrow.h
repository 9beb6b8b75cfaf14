// An arrow that points at the next enemy, or at the next letter on letter levels.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/handle.h"

class DirectionalArrow : public engine::Component {
    COMPONENT(DirectionalArrow)
public:
    engine::Handle<engine::GameObject> arrow;  // shown while there is something to point at
    int32_t lvlNumber = 0;

    void OnEnable() override;
    void Update() override;
};
