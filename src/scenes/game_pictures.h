// The game's own pictures, drawn from the catalogue: a thumbnail per gun ("gun_3"), a
// portrait per character ("character_2") and the unlock celebrations' icons. Registered
// with the engine's sprite art once, before any scene shows them.
#pragma once

namespace scenes {

void RegisterGamePictures();

}  // namespace scenes
