// One collectable letter of a letter level's word.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/template.h"

class Mission_Manager;

class AlphabetPick : public engine::Component {
    COMPONENT(AlphabetPick)
public:
    int32_t alphabetNum = 0;             // the letter's position in the word
    engine::Handle<Mission_Manager> mm;  // found in the scene at start
    engine::Template sound;              // pick-up sound effect

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
};
