// On the fail panel: fills in the kills when the panel opens, ends any slow motion and hides
// the on-screen controls.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {
class Text;
}

class FailStats : public engine::Component {
    COMPONENT(FailStats)
public:
    engine::Handle<engine::Text> killedText;

    void OnEnable() override;
};
