// The level's templates: the monsters (ordinary kinds, the pineapple that falls apart, the
// three bosses), each with its head collider, health bar and text over its head, warning
// marker and kill camera; the player character with its camera, five guns and fire button;
// and the loot boxes.
#pragma once

#include "platform/core/game_object.h"
#include "platform/core/template.h"

namespace scenes {

// An ordinary monster of kind 0 to OrdinaryEnemyKinds() - 1; other kinds are taken modulo.
engine::Template EnemyTemplate(int kind);
int OrdinaryEnemyKinds();
// The pineapple monster whose parts fall apart when it is down to its last point of health.
engine::Template PineappleTemplate();
// 0 the fish boss, 1 the grimace boss, 2 the grimace king; health 1000 each.
engine::Template BossTemplate(int index);
// The player character under `parent` (a scene root when null), tagged "Player", with its
// controller, shooter parts, the five gun items, the game's weapon and ammunition managers,
// the loot-box handler and the third-person camera; its fire button, loot-box reward button,
// get-bullets button and weapon slot go on `hudCanvas`.
engine::GameObject* BuildPlayer(engine::GameObject* parent, engine::GameObject* hudCanvas);
// A loot box offering gun 2 (shotgun), 3 (sniper rifle) or 4 (rocket launcher).
engine::Template LootBoxTemplate(int gunIndex);

}  // namespace scenes
