// Marks a loot box's lid; its trigger carries the "Lid" tag.
#pragma once

#include "platform/core/component.h"

class BoxLootLid : public engine::Component {
    COMPONENT(BoxLootLid)
};
