// The life of a level's world: civilians walking about the layouts, cars going round the road at
// the ground's edge and stopping for the player, a car the player can drive, and the small
// touches (a footprint trail, spinning signs, bystanders who watch the player, a drone that
// tags along, the coin burst). The level scene builder calls these after its world, HUD,
// player and layouts exist.
#pragma once

#include <vector>

#include "platform/core/component.h"  // with the scene object it belongs to
#include "platform/core/template.h"

class CarController;
class CiviliansManager;

namespace engine {
class NavMeshSurface;
}

namespace scenes {

// Where the drivable car waits, a few steps from the player's spawn, facing the way the
// player starts.
inline constexpr engine::Vec3 kVehicleSpot{5.5f, 0.0f, -25.0f};
inline constexpr float kVehicleYaw = 0.0f;

// The civilians of one layout (under `layoutRoot`, so they walk only while it is shown):
// the walking manager with its civilian templates, on `surface` (the level's surface when
// null). Its waypoints "Waypoint1".."Waypoint5" and civilians "Civilian1".."Civilian5" are
// made when the layout first shows.
CiviliansManager* AddCivilians(engine::GameObject* layoutRoot, engine::NavMeshSurface* surface = nullptr);

// The road round the edge of the 120 m ground and two cars on it, each on its own route
// follower, each stopping while the player stands in front of it.
std::vector<CarController*> AddTraffic(engine::GameObject* parent);

// The drivable car with its camera, control overlay (pedals, speed, exit button), the enter
// button on the HUD canvas (shown when the player is near) and the view switch. The third-
// person camera is the scene's when null. Returns the car.
engine::GameObject* AddVehicle(engine::GameObject* parent, engine::GameObject* hudCanvas,
                               const engine::Vec3& at = kVehicleSpot, float yawDegrees = kVehicleYaw,
                               engine::GameObject* thirdPersonCamera = nullptr);

// The small touches: a footprint trail leading from `spawn` towards `missionStart`, spinning
// signs by the road, two bystanders near the spawn who wave once and then watch the player,
// and a drone that follows `player`. Placed under `parent` except the bystanders, which are
// scene roots so that their own facing limits how far their heads turn.
void AddLevelDressing(engine::GameObject* parent, engine::GameObject* player, const engine::Vec3& spawn,
                      const engine::Vec3& missionStart);

// The camera helpers on the third-person camera's object (the scene's when null).
void AddCameraHelpers(engine::GameObject* thirdPersonCamera = nullptr);

// A coin burst that rings the coin sound and clears itself; also registered as "CashEffect"
// by RegisterWorldEffects, for code that loads it by name.
engine::Template CashEffectTemplate();
void RegisterWorldEffects();

// The civilians' looks; the manager never draws the last one.
std::vector<engine::Template> CivilianTemplates();

}  // namespace scenes
