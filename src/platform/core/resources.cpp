/*
 * Keeps two name-keyed tables, one of templates and one of materials, which the register calls
 * fill and the load calls search.
 */
#include "platform/core/resources.h"

#include <map>

#include "platform/core/log.h"

namespace engine {
namespace {

// Built on first call, so registration works even during static initialisation; std::less<> lets
// find take a string_view directly.
std::map<std::string, Template, std::less<>>& Templates() {
    static std::map<std::string, Template, std::less<>> t;
    return t;
}
std::map<std::string, Material, std::less<>>& Materials() {
    static std::map<std::string, Material, std::less<>> m;
    return m;
}

}  // namespace

// A second registration under the same name replaces the first.
void Resources::RegisterTemplate(Template t) { Templates()[t.name] = std::move(t); }
void Resources::RegisterMaterial(Material m) { Materials()[m.name] = std::move(m); }

Template Resources::LoadTemplate(std::string_view name) {
    auto it = Templates().find(name);
    if (it != Templates().end()) return it->second;
    Log("No resource template named '" + std::string(name) + "'.");
    return {};
}

// The pointer refers to the table's own entry, which later insertions do not move.
const Material* Resources::LoadMaterial(std::string_view name) {
    auto it = Materials().find(name);
    if (it != Materials().end()) return &it->second;
    Log("No resource material named '" + std::string(name) + "'.");
    return nullptr;
}

}  // namespace engine
