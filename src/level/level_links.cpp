/*
 * Resolves type, field and operation names to live scene objects at run time. A caller reads a
 * field as a generic value, then turns that value or one of its list entries into a scene object;
 * an unknown name, a wrong value kind or a dead object gives an empty result.
 */
#include "level/level_links.h"

#include "audio/scene_links.h"

namespace level_links {

engine::Value SharedField(std::string_view typeName, std::string_view field) {
    engine::Component* shared = scene_links::SharedInstance(typeName);
    const engine::TypeInfo* type = engine::Reflection::Find(typeName);
    const engine::FieldInfo* info = type ? type->field(field) : nullptr;
    if (!shared || !info || !info->get) return {};
    return info->get(shared);
}

engine::GameObject* ObjectOf(const engine::Value& value) {
    auto* const* o = std::get_if<engine::Object*>(&value);
    // A reference can be non-null and still name a destroyed object, hence the extra test of
    // alive().
    if (!o || !*o || !(*o)->alive()) return nullptr;
    if (auto* object = dynamic_cast<engine::GameObject*>(*o)) return object;
    if (auto* component = dynamic_cast<engine::Component*>(*o)) return component->gameObject();
    return nullptr;
}

engine::GameObject* ObjectAt(const engine::Value& list, int index) {
    const auto* entries = std::get_if<engine::ValueList>(&list);
    if (!entries || index < 0 || static_cast<size_t>(index) >= entries->size()) return nullptr;
    return ObjectOf((*entries)[static_cast<size_t>(index)]);
}

bool CallShared(std::string_view typeName, std::string_view op, const engine::Value& arg) {
    return scene_links::CallOnShared(typeName, op, arg);
}

}  // namespace level_links
