// A gun model that wears the skin material once its skin was unlocked.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/renderers.h"

class WeaponVariant : public engine::Component {
    COMPONENT(WeaponVariant)
public:
    engine::Material gunsMaterial;                           // the skin material
    std::vector<engine::Handle<engine::MeshRenderer>> mesh;  // the model's renderers
    std::string gunNum;                                      // gun index as digits, "5" to "9"

    void Awake() override;
};
