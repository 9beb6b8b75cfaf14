// The figure of the player's character that celebrates a won level. The character showcase
// above this library implements it and the level scene connects it; without one the level is
// won without a figure.
#pragma once

#include "platform/core/game_object.h"
#include "platform/core/link.h"

class VictoryShowcase {
public:
    static engine::Link<VictoryShowcase> figures;

    // The selected character's victory figure; null when there is none for it.
    virtual engine::GameObject* VictoryFigure() const = 0;

protected:
    ~VictoryShowcase() = default;
};
