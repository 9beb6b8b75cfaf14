// A spawner that works without the level controller: a second after it starts it places its
// monsters on a circle of fixed radius around the player, each a random pick of its templates.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/template.h"

class EnemySpawner : public engine::Component {
    COMPONENT(EnemySpawner)
public:
    std::vector<engine::Template> enemyPrefab;
    engine::Handle<engine::GameObject> playerTransform;  // centre of the circle
    float spawnRadius = 10.0f;
    int32_t numberOfEnemies = 5;

    void Start() override;
    void GenerateEnemies();
};
