// A trail of footprints shown one at a time: the object's children, each shown for `delay`
// seconds in order, then a gap with none before the trail runs again from the second one.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

class FootStepsAnimated : public engine::Component {
    COMPONENT(FootStepsAnimated)
public:
    std::vector<engine::Handle<engine::GameObject>> footsteps;  // filled at start
    float delay = 0.0f;                                         // seconds per footprint
    int32_t stepNum = 0;                                        // the footprint shown

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void AnimateNow();

private:
    void Show(int32_t index, bool shown);
    bool started_ = false;
};
