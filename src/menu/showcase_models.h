// The looks of the guns and characters as shapes, shared by the menu's showcase and the
// level scenes (the playable character, its victory figure, the gun in hand), so a character
// or gun looks the same wherever it is shown.
#pragma once

#include <array>

#include "platform/core/game_object.h"
#include "platform/core/renderers.h"

namespace engine {
class Animator;
}
class PlayerSelectionManager;

namespace showcase {

inline constexpr int kGunCount = 10;
inline constexpr int kCharacterCount = 8;

struct CharacterLook {
    const char* name;
    engine::Color body;
    engine::Color head;
    engine::Color accent;  // belt and boots; the alternate skin's colour for character 7
};
const std::array<CharacterLook, kCharacterCount>& CharacterLooks();

struct GunLook {
    engine::Color body;
    engine::Color skin;  // the skin material of guns 5 to 9 (unused for 0 to 4)
};
const std::array<GunLook, kGunCount>& GunLooks();

// A standing character, feet at the object's origin, facing +z. Character 7 carries two
// meshes ("Skin1", "Skin2") and swaps to the second through ChangeMaterial.
engine::GameObject* BuildCharacterModel(int index, engine::GameObject* parent = nullptr);
// The same character with its arms raised, for the end of a won level.
engine::GameObject* BuildVictoryFigure(int index, engine::GameObject* parent = nullptr);
// A gun of its ammunition type's shape, barrel along +z, centred on the origin. Guns 5 to 9
// wear their skin material through WeaponVariant once their skin flag is on.
engine::GameObject* BuildGunModel(int index, engine::GameObject* parent = nullptr);

// A level's player looks: the eight playable models, parked hidden under `holder`, which
// the PlayerSelectionManager added to `holder` moves under `rootObject` by "selectedPlayer";
// and the eight victory figures, hidden under `victorySpot` until the level is won.
// `animator` (optional) is the player's.
PlayerSelectionManager* AddPlayerSelection(engine::GameObject* holder, engine::GameObject* rootObject,
                                           engine::GameObject* victorySpot, engine::Animator* animator = nullptr);

}  // namespace showcase
