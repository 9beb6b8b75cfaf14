// Creates AmountToLoad copies of the "Q4Entity" resource template in the scene.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/component.h"

class EntityLoader : public engine::Component {
    COMPONENT(EntityLoader)
public:
    // Out of line, so that any use of the class links in its registration.
    ~EntityLoader() override;

    int32_t AmountToLoad = 0;

    void LoadEntities();  // nothing when AmountToLoad is 0 or less

private:
    static constexpr std::string_view _entityName = "Q4Entity";
};
