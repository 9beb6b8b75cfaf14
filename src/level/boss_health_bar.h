// The boss's health across the top of the screen, shown from the moment a boss walks in
// until it dies: a name, a bar that settles towards its health (full at 1000) and the
// number itself.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class BossHealthBar : public engine::Component {
    COMPONENT(BossHealthBar)
public:
    engine::Handle<engine::GameObject> bar;  // shown while a boss lives
    engine::Handle<engine::Image> fill;
    engine::Handle<engine::Text> healthText;

    void Update() override;
};
