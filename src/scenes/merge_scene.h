// The merge scene, "Merge": a board of 15 cells where the player's heroes stand and merge,
// the enemy cells across from it, a camera looking down at both, and the battle's canvas
// (coins, hero level and its bars, buy-hero and fight buttons, fail and complete panels).
// The enemies walk over a navigation mesh, baked on the loading thread.
#pragma once

#include "platform/nav/nav_bake.h"
#include "platform/nav/nav_geometry.h"

namespace scenes {

// What the scene's navigation mesh is baked from, and how.
engine::NavGeometry MergeGeometry();
engine::NavBakeSettings MergeBakeSettings();

// Scene builder (main thread) and its preparation (loading thread: the navigation bake).
void BuildMerge();
void PrepareMerge();

}  // namespace scenes
