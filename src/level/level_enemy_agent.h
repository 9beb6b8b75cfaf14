// The enemy-AI package's agent as this game changes it. Its death state hands the kill to the
// monster's handler (its Enemy_Type, else its BossHandler, else its PineAppleHandler) before the
// package's own death handling, and its kill marker (bound to the agent's death in the enemy
// templates) counts the kill in the level and removes the body 3 s later.
//
// It keeps the package's type name: buttons, animation events and the driver see one
// EnemyAgent, with DestroyMarker and DestroyNow added to its operations.
#pragma once

#include "platform/enemy_ai/enemy_agent.h"

class LevelEnemyAgent : public engine::EnemyAgent {
public:
    // Removes the agent's HUD marker, counts the kill in the level controller and the game
    // manager, and schedules DestroyNow 3 s later.
    void DestroyMarker();
    // Destroys the agent's whole object.
    void DestroyNow();

protected:
    void DeathHandling() override;
};
