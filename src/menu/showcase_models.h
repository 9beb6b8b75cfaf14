// The looks of the guns and characters as shapes, shared by the menu's showcase and the
// level scenes (the playable character, its victory figure, the gun in hand), so a character
// or gun looks the same wherever it is shown.
#pragma once

#include "platform/core/game_object.h"
#include "platform/core/renderers.h"

namespace engine {
class Animator;
}
class PlayerSelectionManager;

namespace showcase {

// The models follow the catalogue's rows (profile/game_catalogue.h): a character's colours,
// a gun's ammunition kind (its shape) and colours.

// A standing character, feet at the object's origin, facing +z. A character with two looks carries
// two meshes ("Skin1", "Skin2") and swaps to the second through ChangeMaterial.
engine::GameObject* BuildCharacterModel(int index, engine::GameObject* parent = nullptr);
// The same character with its arms raised, for the end of a won level.
engine::GameObject* BuildVictoryFigure(int index, engine::GameObject* parent = nullptr);
// A gun of its ammunition kind's shape, barrel along +z, centred on the origin. A skin
// wears its skin material through WeaponVariant once its skin flag is on.
engine::GameObject* BuildGunModel(int index, engine::GameObject* parent = nullptr);
// Where that model's rear end and muzzle lie along its length (z) at a scale of one.
engine::Vec2 GunModelSpan(int index);

// A level's player looks: one playable model per character, parked hidden under `holder`, which
// the PlayerSelectionManager added to `holder` moves under `rootObject` by "selectedPlayer";
// and one victory figure each, hidden under `victorySpot` until the level is won.
// `animator` (optional) is the player's.
PlayerSelectionManager* AddPlayerSelection(engine::GameObject* holder, engine::GameObject* rootObject,
                                           engine::GameObject* victorySpot, engine::Animator* animator = nullptr);

}  // namespace showcase
