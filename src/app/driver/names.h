// Names in driver commands: COMP, COMP#N, COMP.NAME and COMP#N.NAME. COMP is a component type
// by the name the game gives it; #N picks the live instance N (counting from 0) in creation
// order, the first when left out. Only instances in loaded scenes count. A static holder
// registered with REFLECT_STATIC (`Constant`) has no instances and is reached by its name.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/reflection.h"
#include "platform/core/world.h"

namespace driver {

struct MemberRef {
    std::string type;
    int index = 0;
    bool indexed = false;  // #N was written
    std::string member;    // empty when only COMP was written
};

// Reads a name; `member` says whether ".NAME" must be there (true) or must not (false).
std::optional<MemberRef> ParseRef(std::string_view word, bool member, std::string& error);

// Live instances of a component type in the loaded scenes, first created first.
std::vector<engine::Component*> LiveInstances(const engine::World& world, std::string_view type);

struct Resolved {
    const engine::TypeInfo* type = nullptr;
    engine::Object* target = nullptr;  // null for a static holder
};

// The registered type of `ref` and the instance meant; false with a reason when the type is
// not registered or no such instance lives.
bool Resolve(const engine::World& world, const MemberRef& ref, Resolved& out, std::string& error);

}  // namespace driver
