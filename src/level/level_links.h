// The level panels sit above this library in the build (they call the level controller) and
// the player-selection manager lives with the menu's showcase, so the level reaches both the
// way a scene's buttons do: by the registered names of their types, fields and operations.
// Every lookup answers "nothing" while such a component is missing, so the step that needs it
// is skipped.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/reflection.h"

namespace level_links {

// A registered field of the shared instance of a type known by name; null without one.
engine::Value SharedField(std::string_view typeName, std::string_view field);

// The scene object a reference value names: the object itself, or a component's object.
engine::GameObject* ObjectOf(const engine::Value& value);
// Entry `index` of a list value as a scene object; null when out of range or empty.
engine::GameObject* ObjectAt(const engine::Value& list, int index);

template <class T>
T* ComponentOf(const engine::Value& value) {
    if (auto* const* o = std::get_if<engine::Object*>(&value)) return dynamic_cast<T*>(*o);
    return nullptr;
}

// Runs a registered operation on the shared instance; false when there is none.
bool CallShared(std::string_view typeName, std::string_view op, const engine::Value& arg = {});

}  // namespace level_links
