// The level's score counters and failure flag, its coin reward, and the per-level resets of
// the shared values.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/handle.h"

class GameManager : public engine::Component {
    COMPONENT(GameManager)
public:
    static engine::Handle<GameManager> instance;

    int32_t killedEnemies = 0;                  // raised by every enemy's kill marker
    int32_t headshots = 0;                      // raised by auto-fire
    int32_t levelReward = 0;                    // last GetReward()
    bool LevelFail = false;                     // from the player's death until a revive
    engine::Handle<engine::GameObject> player;  // the player character, with its rigid body

    void Awake() override;
    void Start() override;

    void PlayGameplayBGM();
    int32_t GetReward();
};
