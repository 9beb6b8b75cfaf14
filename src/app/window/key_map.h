// The window library's keys as the game's key codes.
#pragma once

#include <SDL.h>

#include "platform/input/key_code.h"

namespace app {

engine::KeyCode KeyFromScancode(SDL_Scancode code);

}  // namespace app
