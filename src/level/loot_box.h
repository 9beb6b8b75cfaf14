// Marks a loot box's body; its trigger carries the "LootBox" tag.
#pragma once

#include "platform/core/component.h"

class LootBox : public engine::Component {
    COMPONENT(LootBox)
};
