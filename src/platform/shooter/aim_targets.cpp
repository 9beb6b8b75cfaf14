/*
 * Picks the nearest living monster in one pass over the tagged bodies. Each body is traced up to
 * its damage receiver's object, which gives the distance and the place to search downwards for a
 * head; the aim point is then taken from the chosen body or head.
 */
#include "platform/shooter/aim_targets.h"

#include "platform/physics/collider.h"
#include "platform/shooter/damage_lookup.h"

namespace engine {
namespace {

GameObject* FindTagged(GameObject* root, std::string_view tag) {
    // An inactive object hides its whole subtree from the search.
    if (!root->activeInHierarchy()) return nullptr;
    if (root->CompareTag(tag)) return root;
    for (GameObject* c : root->children())
        if (GameObject* f = FindTagged(c, tag)) return f;
    return nullptr;
}

Vec3 MiddleOf(const GameObject* o) {
    if (auto* c = o->GetComponent<Collider>(); c && c->isActiveAndEnabled()) {
        Bounds b = c->bounds();
        // Bounds of zero size fall through to the object's position.
        if (glm::dot(b.extents, b.extents) > 0.0f) return b.center;
    }
    return o->transform.position();
}

}  // namespace

std::optional<AimTarget> FindNearestMonster(const World& world, const Vec3& from, bool head) {
    std::optional<AimTarget> best;
    for (GameObject* body : world.FindGameObjectsWithTag("Enemy")) {
        if (!body->activeInHierarchy()) continue;
        // A body with no receiver passes this test and counts as living.
        if (DamageReceiver* r = FindDamageReceiver(body); r && r->IsDead()) continue;
        GameObject* monster = FindDamageReceiverObject(body);
        if (!monster) monster = body;
        GameObject* aim = head ? FindTagged(monster, "headshotDetector") : body;
        if (!aim) continue;
        float d = glm::distance(from, monster->transform.position());
        // On equal distances the first one found stays.
        if (best && d >= best->distance) continue;
        best = AimTarget{monster, aim, MiddleOf(aim), d};
    }
    return best;
}

}  // namespace engine
