/*
 * Registers the lid component with an empty field list, since it holds no state.
 */
#include "level/box_loot_lid.h"

#include "platform/core/reflection.h"

REFLECT(BoxLootLid) {}
