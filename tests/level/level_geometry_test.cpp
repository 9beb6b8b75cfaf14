// The level scenes' navigation geometry: baked on the loading thread, found in the cache by
// the built scene, and open ground on every spawn ring around the mission start.
#include <cmath>
#include <string>

#include "level/level_fixture.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_cache.h"
#include "scenes/level_scene.h"
#include "scenes/scenes.h"

namespace level_testing {
namespace {

class LevelGeometryTest : public LevelTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(LevelGeometryTest, EverySpawnRingAroundTheMissionStartIsWalkable) {
    const std::string scene = GetParam();
    const engine::NavGeometry geometry = scenes::LevelGeometry(scene);
    ASSERT_EQ(geometry.Validate(), "");
    {
        engine::World::BuildScope scope(w);
        auto* surface = w.CreateObject("Navigation")->AddComponent<engine::NavMeshSurface>();
        surface->key = UniqueKey();
        surface->geometry = geometry;
        surface->settings = scenes::LevelBakeSettings();
    }
    ASSERT_TRUE(engine::NavMesh::HasMesh());
    // The player stands within a step of the mission start when it spawns the monsters; the
    // ordinary ring is 12 to 24 m, the boss's wide ring 10 to 29 m.
    int misses = 0;
    for (const Vec3 centre : {Vec3(0.0f), Vec3(0.0f, 0.0f, -1.5f), Vec3(1.5f, 0.0f, 0.0f)})
        for (int radius = 10; radius <= 29; ++radius)
            for (int step = 0; step < 72; ++step) {
                const float a = glm::radians(5.0f * static_cast<float>(step));
                const Vec3 p = centre + Vec3(std::cos(a), 0.0f, std::sin(a)) * static_cast<float>(radius);
                engine::NavMeshHit hit;
                if (!engine::NavMesh::SamplePosition(p, hit, 0.3f)) ++misses;
            }
    EXPECT_EQ(misses, 0);
}

INSTANTIATE_TEST_SUITE_P(Scenes, LevelGeometryTest, ::testing::Values(std::string("Game"), std::string("NewGame")));

TEST(LevelPrepare, TheBakeRunsOnceAndTheTwoScenesBakeTheirOwnLayouts) {
    EXPECT_NE(engine::NavBakeHash(scenes::LevelGeometry("Game"), scenes::LevelBakeSettings()),
              engine::NavBakeHash(scenes::LevelGeometry("NewGame"), scenes::LevelBakeSettings()));
    auto& cache = engine::NavMeshCache::Shared();
    scenes::PrepareGame();
    const int bakes = cache.bakeCount();
    scenes::PrepareGame();
    EXPECT_EQ(cache.bakeCount(), bakes);
    const auto mesh = cache.Find("Game",
                                 engine::NavBakeHash(scenes::LevelGeometry("Game"), scenes::LevelBakeSettings()));
    ASSERT_NE(mesh, nullptr);
    EXPECT_TRUE(mesh->ok());
    EXPECT_FALSE(mesh->empty());
}

}  // namespace
}  // namespace level_testing
