// Decides at scene start whether the level is a letter level (a word mission) and which of
// the two word missions it shows: every odd "levelPlayed", alternating between the two.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

class Mission_Manager : public engine::Component {
    COMPONENT(Mission_Manager)
public:
    // One word display per mission; child 2 of each holds one image per letter, in order.
    std::vector<engine::Handle<engine::GameObject>> alphabetObjectiveTexts;
    std::vector<engine::Handle<engine::GameObject>> missions;  // the letter pick-ups per mission
    engine::Handle<engine::GameObject> realObjective;          // the kill objective text
    int32_t objNum = 0;
    bool isWordMission = false;

    void Start() override;
};
