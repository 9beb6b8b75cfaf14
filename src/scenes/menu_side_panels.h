// The menu's side panels: lucky wheel, daily rewards, achievements and settings. The menu
// scene builder creates them on its canvas and hands them to the menu controller.
#pragma once

#include "platform/core/game_object.h"
#include "platform/core/template.h"

namespace scenes {

struct MenuSidePanels {
    engine::GameObject* spinWheelPanel = nullptr;    // carries SpinWheelManager
    engine::GameObject* dailyRewardPanel = nullptr;  // carries DailyRewardListner
    engine::GameObject* achievementPanel = nullptr;  // carries AchievementsHandler
    engine::Template settingsPanel;                  // the menu's settings pop-up, built on use
};

// Builds the panels under `canvas`, each inactive until the menu opens it.
MenuSidePanels BuildMenuSidePanels(engine::GameObject* canvas);

// The settings pop-up of a level scene (its pause panel variant), built on use.
engine::Template LevelSettingsPanel();
// The level's second pause panel (GamePuased), built on use.
engine::Template LevelPausePanel();

}  // namespace scenes
