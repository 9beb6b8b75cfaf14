// Turns the profile's level index into the level in play: its number, whether it is a boss
// level, its enemy count and which of its layouts (its children) is shown. The level
// controller must be created before it (the scene's order).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

class LevelSpawner : public engine::Component {
    COMPONENT(LevelSpawner)
public:
    static engine::Handle<LevelSpawner> Instance;

    int32_t levelNumber = 0;               // 0-based, from "selectedLevel"
    std::vector<int32_t> numberOfEnemies;  // enemy count per level index 0 to 9

    void Awake() override;
    void Start() override;

    static bool IsBossLevel(int32_t levelIndex);
};
