/*
 * Waits one second after the start and then places the whole batch in a single call. Nothing is
 * spawned if the player handle is empty or there are no templates.
 */
#include "level/enemy_spawner.h"

#include "platform/core/random.h"
#include "platform/core/reflection.h"
#include "platform/core/world.h"

void EnemySpawner::Start() { Invoke(&EnemySpawner::GenerateEnemies, 1.0f); }

void EnemySpawner::GenerateEnemies() {
    const engine::GameObject* player = playerTransform.get();
    if (!player || enemyPrefab.empty()) return;
    for (int32_t i = 0; i < numberOfEnemies; ++i) {
        const auto pick = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(enemyPrefab.size())));
        engine::Vec2 direction = engine::Random::insideUnitCircle();
        const float length = glm::length(direction);
        // Normalising puts the monster on the rim rather than inside the circle. A draw almost at
        // the centre has no usable direction, so it goes to +X instead of dividing by nearly zero.
        direction = length > 1e-6f ? direction / length : engine::Vec2(1.0f, 0.0f);
        const engine::Vec3 centre = player->transform.position();
        // The 2D y becomes world z: direction (0.6, 0.8) with radius 10 lands 6 along x and 8
        // along z from the player.
        const engine::Vec3 at{centre.x + direction.x * spawnRadius, centre.y, centre.z + direction.y * spawnRadius};
        engine::Instantiate(enemyPrefab[pick], at, engine::Quat(1, 0, 0, 0), gameObject());
    }
}

REFLECT(EnemySpawner) {
    r.Field("enemyPrefab", &EnemySpawner::enemyPrefab);
    r.Field("playerTransform", &EnemySpawner::playerTransform);
    r.Field("spawnRadius", &EnemySpawner::spawnRadius);
    r.Field("numberOfEnemies", &EnemySpawner::numberOfEnemies);
    r.Op("GenerateEnemies", &EnemySpawner::GenerateEnemies);
}
