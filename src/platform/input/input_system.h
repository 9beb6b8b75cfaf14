// Steps the input state with the frame: when a frame ends its key and button edges and its
// camera turn are cleared; when the application pauses every held key, button and finger is
// let go, so nothing is stuck down when it comes back.
#pragma once

#include "platform/core/system.h"

namespace engine {

class InputSystem : public System {
public:
    void EndFrame() override;
    void OnApplicationPause(bool paused) override;
};

}  // namespace engine
