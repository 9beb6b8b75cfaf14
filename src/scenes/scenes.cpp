#include "scenes/scenes.h"

#include "ads/ads_services.h"
#include "platform/audio/audio_system.h"
#include "platform/nav/navigation_system.h"
#include "platform/physics/physics_system.h"

namespace scenes {

void InstallSystems(engine::World& world, const SceneContext& context) {
    world.AddSystem<engine::PhysicsSystem>(world);
    engine::NavigationSystem::Of(world);
    world.AddSystem<engine::AudioSystem>();
    AdsServices::Install(world, context.profileDir);
}

void RegisterAll(engine::World& world) {
    world.RegisterScene({kStartupScene, 0, BuildStartup, {}});
    world.RegisterScene({kMenuScene, 1, BuildMenu, {}});
}

}  // namespace scenes
