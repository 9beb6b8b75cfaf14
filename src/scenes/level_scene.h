// The two level scenes, "Game" and "NewGame": they play the same way and differ in their
// obstacles and colours. Each scene's static geometry is described without building it, so the
// navigation mesh bakes on the loading thread and the built scene finds it in the cache.
#pragma once

#include <string>

#include "platform/nav/nav_bake.h"
#include "platform/nav/nav_geometry.h"

namespace scenes {

// What the scene's navigation mesh is baked from; the scene name picks the obstacle layout.
engine::NavGeometry LevelGeometry(const std::string& sceneName);
engine::NavBakeSettings LevelBakeSettings();

// Scene builders (main thread) and their preparation (loading thread: the navigation bake).
void BuildGame();
void BuildNewGame();
void PrepareGame();
void PrepareNewGame();

}  // namespace scenes
