// One cell of the merge board: whether a hero stands on it, and which kind and level of hero
// that is. The heroes keep these up to date from their trigger volumes (MergerController).
#pragma once

#include <string>

#include "platform/core/component.h"

class BoxFiller : public engine::Component {
    COMPONENT(BoxFiller)
public:
    bool isOccupied = false;
    std::string occupiedCharacter;  // the standing hero's `name`; empty when free
};
