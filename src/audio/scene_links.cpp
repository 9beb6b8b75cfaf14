/*
 * Finds a component by its type name and runs a registered operation on it through reflection, in
 * the current world.
 */
#include "audio/scene_links.h"

#include <string>

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace scene_links {

engine::Component* SharedInstance(std::string_view typeName) {
    if (!engine::World::HasCurrent()) return nullptr;
    // Components on inactive objects are passed over; the first one on an active object wins.
    for (engine::Component* c : engine::World::Current().ComponentsNamed(typeName))
        if (c->gameObject()->activeInHierarchy()) return c;
    return nullptr;
}

bool CallOnShared(std::string_view typeName, std::string_view op, const engine::Value& arg) {
    engine::Component* target = SharedInstance(typeName);
    // A missing instance is an ordinary case and gives no log line, unlike a call that fails.
    if (!target) return false;
    engine::OpResult result = engine::Reflection::Call(typeName, op, target, arg);
    if (!result.ok)
        engine::Log(std::string(typeName) + "." + std::string(op) + " failed: " + result.error);
    return result.ok;
}

}  // namespace scene_links
