// The game's parts the bot and the hostile player's checker look for, named by their own
// types and member operations rather than by strings: a button is known by the operation it
// is bound to ("Type.Op", as the scene bound it), read from the registry, so a renamed
// operation stops the build and one left unregistered is caught by the bot's test at once.
#pragma once

#include <string>
#include <type_traits>

#include "platform/core/debug_assert.h"
#include "platform/core/reflection.h"
#include "platform/core/world.h"

namespace autoplay {

// The binding a scene gives a button bound to T's member operation `op`; empty (and an
// assert in debug builds) when T registers no operation for it.
template <class T, class M>
std::string BindOf(M op) {
    static_assert(std::is_member_function_pointer_v<M>, "name a member operation: &Type::Operation");
    const engine::OpInfo* info = engine::Reflection::OpOf(T::kTypeName, op);
    ENGINE_ASSERT(info != nullptr, "a button operation the bot looks for is registered");
    return info ? std::string(T::kTypeName) + "." + info->name : std::string{};
}

// The first live T in creation order, enabled or not; with activeOnly, only one whose object
// is active in the hierarchy.
template <class T>
T* First(const engine::World& world, bool activeOnly = false) {
    for (engine::Component* c : world.InstancesOf<T>())
        if (engine::World::Counts(c, true) && (!activeOnly || c->gameObject()->activeInHierarchy()))
            return engine::ComponentCast<T>(c);
    return nullptr;
}

}  // namespace autoplay
