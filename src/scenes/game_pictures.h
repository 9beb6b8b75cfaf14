// The game's own pictures, drawn from the catalogue: a thumbnail per gun ("gun_3") and the
// banner behind its name ("gun_3_banner"), a portrait per character ("character_2") drawn
// from its model's parts, and the unlock celebrations' icons. Registered with the engine's
// sprite art once, before any scene shows them.
#pragma once

namespace scenes {

void RegisterGamePictures();

}  // namespace scenes
