// The pause panels sit below the level panels and the ad manager in the build (both of those
// play their sounds through this library), so they reach those two the way a scene's buttons
// do: by the registered names of the type and of the operation.
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace scene_links {

// The shared instance of a component type known by name: its first live component on an
// object that is up, the one that took the shared slot when it woke. Null when there is none.
engine::Component* SharedInstance(std::string_view typeName);

// Runs the registered operation `op` with `arg` on that instance. False, with a log line
// when the call itself failed, when there is no instance or the call did not run.
bool CallOnShared(std::string_view typeName, std::string_view op, const engine::Value& arg);

}  // namespace scene_links
