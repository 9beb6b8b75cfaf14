// The gun screen's model between the list of guns and the facts: as large as it is meant to
// be where the screen has room (a phone), smaller where the two panels close in (a tablet), so
// the whole gun shows side on between them, muzzle and stock included, its middle over the
// turntable's centre (a drag turns it about its middle).
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/transform.h"

class GunShowcaseFit : public engine::Component {
    COMPONENT(GunShowcaseFit)
public:
    engine::Handle<engine::GameObject> leftPanel;   // the list of guns
    engine::Handle<engine::GameObject> rightPanel;  // the shown gun's facts
    std::vector<engine::Handle<engine::GameObject>> models;
    std::vector<engine::Vec2> spans;  // each model's rear and front end along its z at a scale of one
    float largestScale = 1.0f;
    float margin = 20.0f;  // canvas units kept clear on each side

    // The scale that shows a gun of `length` whole in the room between the panels.
    float ScaleFor(float length) const;
    void LateUpdate() override;
};
