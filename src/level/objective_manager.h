// The objective text: the kill target with the kills so far, or the boss to kill.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {
class Text;
}

class Objective_Manager : public engine::Component {
    COMPONENT(Objective_Manager)
public:
    engine::Handle<engine::Text> objectiveText;
    bool flag = false;  // the objective is shown
    int32_t totalEnemies = 0;
    static engine::Handle<Objective_Manager> instance;

    void Awake() override;
    void Update() override;
    void SetText();
};
