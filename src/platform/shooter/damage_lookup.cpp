/*
 * Walks from an object up through its parents, either to the nearest damage receiver or to a given
 * root. A null starting object gives null or false.
 */
#include "platform/shooter/damage_lookup.h"

#include "platform/core/component.h"

namespace engine {
namespace {

DamageReceiver* OnObject(const GameObject* o) {
    for (const auto& c : o->components())
        if (c->alive())
            if (auto* r = ComponentCast<DamageReceiver>(c.get())) return r;
    return nullptr;
}

}  // namespace

DamageReceiver* FindDamageReceiver(const GameObject* object) {
    for (const GameObject* o = object; o; o = o->parent())
        if (DamageReceiver* r = OnObject(o)) return r;
    return nullptr;
}

GameObject* FindDamageReceiverObject(const GameObject* object) {
    // Must climb exactly as FindDamageReceiver does, or the two would answer for different
    // receivers.
    for (const GameObject* o = object; o; o = o->parent())
        if (OnObject(o)) return const_cast<GameObject*>(o);
    return nullptr;
}

bool IsInHierarchy(const GameObject* object, const GameObject* root) {
    if (!root) return false;
    for (const GameObject* o = object; o; o = o->parent())
        if (o == root) return true;
    return false;
}

}  // namespace engine
