/*
 * Defines the static links to the level's panels and victory figures.
 */
#include "level/level_screen.h"

#include "level/victory_showcase.h"

engine::Link<LevelScreen> LevelScreen::panels;
engine::Link<VictoryShowcase> VictoryShowcase::figures;
