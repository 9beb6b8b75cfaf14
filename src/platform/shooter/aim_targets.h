// Finding the monster to aim at without knowing the enemy code: a monster is an object tagged
// "Enemy" (its body) whose DamageReceiver, on it or a parent, is not dead; its head is an
// object tagged "headshotDetector" below that receiver's object.
#pragma once

#include <optional>

#include "platform/core/world.h"

namespace engine {

struct AimTarget {
    GameObject* monster = nullptr;    // the object carrying the receiver (the body when none)
    GameObject* aimObject = nullptr;  // the body or head object aimed at
    Vec3 point{0.0f};                 // its middle
    float distance = 0.0f;            // from the point asked about to the monster
};

// The living monster nearest `from`, with its body (or, with `head`, its head) to aim at;
// monsters without a head are left out when a head is asked for.
std::optional<AimTarget> FindNearestMonster(const World& world, const Vec3& from, bool head);

}  // namespace engine
