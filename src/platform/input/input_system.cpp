/*
 * Ends the frame for Input and LookDrag together, and on pause releases held input before
 * cancelling routed presses in the current world.
 */
#include "platform/input/input_system.h"

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/look_drag.h"
#include "platform/input/pointer_router.h"

namespace engine {

void InputSystem::EndFrame() {
    Input::EndFrame();
    LookDrag::ClearFrame();
}

void InputSystem::OnApplicationPause(bool paused) {
    if (!paused) return;
    Input::ReleaseAll();
    if (World::HasCurrent()) PointerRouter::CancelAll(World::Current());
}

}  // namespace engine
