/*
 * Sets a world up in two parts: the systems its scenes run on, and the table that ties each
 * scene's name and build index to its builder and preparation.
 */
#include "scenes/scenes.h"

#include "ads/ads_services.h"
#include "platform/audio/audio_system.h"
#include "platform/input/input_system.h"
#include "platform/nav/navigation_system.h"
#include "platform/physics/physics_system.h"
#include "scenes/ad_screen_cover.h"
#include "scenes/game_pictures.h"
#include "scenes/level_scene.h"
#include "scenes/merge_scene.h"

namespace scenes {

void InstallSystems(engine::World& world, const SceneContext& context) {
    RegisterGamePictures();
    world.AddSystem<engine::InputSystem>();
    world.AddSystem<engine::PhysicsSystem>(world);
    engine::NavigationSystem::Of(world);
    // Calling an empty std::function throws, so it is tested first and a null device passed
    // instead.
    world.AddSystem<engine::AudioSystem>(context.audioDevice ? context.audioDevice() : nullptr);
    // Comes before the cover, which is built from a reference to it.
    AdsServices* ads = AdsServices::Install(world, context.profileDir);
    world.AddSystem<AdScreenCover>(*ads);  // the ads take the presses that land on them
}

void RegisterAll(engine::World& world) {
    // Empty braces mean no preparation; Merge, for one, bakes its navigation mesh there.
    world.RegisterScene({kStartupScene, 0, BuildStartup, {}});
    world.RegisterScene({kMenuScene, 1, BuildMenu, {}});
    world.RegisterScene({kGameScene, 2, BuildGame, PrepareGame});
    world.RegisterScene({kNewGameScene, 3, BuildNewGame, PrepareNewGame});
    world.RegisterScene({kMergeScene, 4, BuildMerge, PrepareMerge});
}

}  // namespace scenes
