// The driver's player commands: the player character as a player's thumbs and the monsters'
// claws would work it.
//     player pos                    where it stands
//     player goto PATH [MAXSECONDS] walks it to an object over the navigation mesh, stepping
//     player aim enemy|head         the screen centre onto the nearest living monster
//     player move X Y               holds the movement stick
//     player look YAW PITCH         turns the camera
//     player fire on|off            holds or lets go of the on-screen fire button
//     player damage N               hurts it as a monster's hit would
#pragma once

#include "app/driver/driver.h"

namespace driver {

// Adds the commands above to the driver's table.
void AddPlayerCommands(Driver& d);

}  // namespace driver
