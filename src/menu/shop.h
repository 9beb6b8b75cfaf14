// The shop panel's coin label, current whenever the panel opens.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {
class Text;
}

class Shop : public engine::Component {
    COMPONENT(Shop)
public:
    engine::Handle<engine::Text> ScoreText;

    void OnEnable() override;
    void UpdateScore();
    void OnPress_Back();
};
