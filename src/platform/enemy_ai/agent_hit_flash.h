// Makes a monster blink pale for a moment each time a hit hurts it, so the player sees what
// the shots reach. It brightens every shape under `model` (the agent's object when unset)
// and puts their own colours back afterwards.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/renderers.h"

namespace engine {

class EnemyAgent;

class AgentHitFlash : public Component {
    COMPONENT(AgentHitFlash)
public:
    Handle<GameObject> model;
    float flashSeconds = 0.09f;  // of game time
    float strength = 0.65f;      // how far the colours go towards white

    bool flashing() const { return lit_; }

    void Start() override;
    void Update() override;

private:
    void Light(bool on);

    Handle<EnemyAgent> agent_;
    std::vector<Handle<MeshRenderer>> parts_;
    std::vector<Color> colours_;
    bool lit_ = false;
};

}  // namespace engine
