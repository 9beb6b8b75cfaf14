/*
 * Registers the component, which has no fields or operations to expose.
 */
#include "level/loot_box.h"

#include "platform/core/reflection.h"

REFLECT(LootBox) {}
