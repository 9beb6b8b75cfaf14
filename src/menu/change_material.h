// Character 7 wears its alternate mesh a moment after it appears.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

class ChangeMaterial : public engine::Component {
    COMPONENT(ChangeMaterial)
public:
    engine::Handle<engine::GameObject> skin1;  // the usual mesh
    engine::Handle<engine::GameObject> skin2;  // the alternate one

    void Awake() override;
    void ChangeNow();
};
