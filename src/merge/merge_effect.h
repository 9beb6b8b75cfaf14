// A short-lived thing of the merge battle: a projectile that flies straight ahead, or a burst
// shown where heroes merge or an enemy dies. It moves forward at `speed` and is removed
// `lifetime` seconds of game time after it appears. The hits themselves come from the
// heroes' attack events, so a projectile only shows the shot.
#pragma once

#include "platform/core/component.h"

class MergeEffect : public engine::Component {
    COMPONENT(MergeEffect)
public:
    float speed = 0.0f;     // units per second along the object's forward
    float lifetime = 1.0f;  // seconds

    void OnEnable() override;
    void Update() override;

private:
    bool scheduled_ = false;
};
