// The mission start: touching it spawns the level's enemies, closes the guide line and
// switches the objective display on.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/template.h"

class Mission_Manager;

class PickupCollider : public engine::Component {
    COMPONENT(PickupCollider)
public:
    engine::Handle<engine::GameObject> objectToEnable;  // the kill objective display
    engine::Handle<engine::GameObject> wordMission;     // the letter-mission display
    engine::Template sound;                             // pick-up sound effect
    engine::Handle<Mission_Manager> mgr;

    void OnTriggerEnter(engine::Collider& other) override;
};
