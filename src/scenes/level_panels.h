// The level panels of both level scenes, on the level canvas: the offer banner and its two
// pop-ups (weapon trial, special offer), the power-up buttons with their badges, the fail
// panel, the gun progress panel, the complete panel, the boss introduction, the kill
// announcement, the letter counter, the settings button and the loading panel.
//
// The complete panel carries both multipliers: the cycling row multiplies the level's own
// reward, the slider multiplies a fixed bonus. Either one's video pays and leaves the level.
#pragma once

#include "platform/core/component.h"

class NPCSpawner;

namespace engine {
class ThirdPersonController;
}  // namespace engine

namespace scenes {

// Builds every panel under `levelCanvas` and returns the object that carries UI_Manager (its
// first child objects are the panels, in drawing order). Call it after the HUD, so the
// panels are drawn over it.
engine::GameObject* BuildLevelPanels(engine::GameObject* levelCanvas);

// What the panels need from the rest of the level scene.
struct LevelPanelLinks {
    // Gets the complete panel, the progress panel and (when it has none) the loading overlay.
    NPCSpawner* spawner = nullptr;
    // Takes the revive and health-boost health and the speed boost; its death starts the fail
    // sequence.
    engine::ThirdPersonController* player = nullptr;
    // The letter mission's display: the letter counter moves in, so it shows on letter levels
    // only. Unset: the counter stays where the panels put it.
    engine::GameObject* wordMission = nullptr;
};

// Hands the panels (the object BuildLevelPanels returned) to the level and the level to them.
void ConnectLevelPanels(engine::GameObject* panels, const LevelPanelLinks& links);

}  // namespace scenes
