// Finding what a hit hurts: the first DamageReceiver on the hit object or, failing that, on
// its parents (a monster's limb collider hurts the monster).
#pragma once

#include "platform/core/damage.h"
#include "platform/core/game_object.h"

namespace engine {

// The receiver on `object` or its nearest parent that has one; null when none.
DamageReceiver* FindDamageReceiver(const GameObject* object);
// The object that carries that receiver (null when none).
GameObject* FindDamageReceiverObject(const GameObject* object);
// True when `object` is `root` or lies below it.
bool IsInHierarchy(const GameObject* object, const GameObject* root);

}  // namespace engine
