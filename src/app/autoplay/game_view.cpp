/*
 * Answers the bot's questions about the world: which scene is active, whether an ad is showing,
 * and where the player, camera, monsters and tagged objects are. Apart from SceneWatch, which
 * lives in the world as a system, nothing is kept between calls. The results hold raw pointers
 * into the world, so they suit use within the same frame.
 */
#include "app/autoplay/game_view.h"

#include <algorithm>

#include "ads/ads_services.h"
#include "app/autoplay/game_binds.h"
#include "level/boss_handler.h"
#include "platform/physics/collider.h"
#include "platform/shooter/damage_lookup.h"

namespace autoplay {

// The first call adds the watch and later calls find that same one, so activation counts from
// different calls can be compared.
SceneWatch& SceneWatch::Of(engine::World& world) {
    if (SceneWatch* w = world.GetSystem<SceneWatch>()) return *w;
    return *world.AddSystem<SceneWatch>();
}

std::string SceneName(const engine::World& world) {
    const engine::Scene* s = world.activeScene();
    return s ? s->name() : std::string{};
}

bool IsLevelScene(std::string_view scene) { return scene == "Game" || scene == "NewGame"; }

bool AdOnScreen() {
    AdsServices* ads = AdsServices::Current();
    return ads && (ads->mediation().showing().has_value() || ads->appOpen().showing().has_value());
}

engine::ThirdPersonController* Player(const engine::World& world) {
    return First<engine::ThirdPersonController>(world);
}

// Unlike Player, this skips cameras whose object is inactive. The component itself may still be
// disabled, which Bot::Aim checks separately.
engine::ThirdPersonCamera* PlayerCamera(const engine::World& world) {
    return First<engine::ThirdPersonCamera>(world, true);
}

namespace {

// Depth-first search that starts with root itself; an inactive object hides its whole subtree.
engine::GameObject* FindTagged(engine::GameObject* root, std::string_view tag) {
    if (!root->activeInHierarchy()) return nullptr;
    if (root->CompareTag(tag)) return root;
    for (engine::GameObject* c : root->children())
        if (engine::GameObject* f = FindTagged(c, tag)) return f;
    return nullptr;
}

engine::Vec3 MiddleOf(const engine::GameObject* o) {
    if (auto* c = o->GetComponent<engine::Collider>(); c && c->isActiveAndEnabled()) {
        const engine::Bounds b = c->bounds();
        // A box with no extent is passed over in favour of the object's own position.
        if (glm::dot(b.extents, b.extents) > 0.0f) return b.center;
    }
    return o->transform.position();
}

}  // namespace

std::vector<Monster> LivingMonsters(const engine::World& world, const engine::Vec3& from) {
    std::vector<Monster> out;
    for (engine::GameObject* body : world.FindGameObjectsWithTag("Enemy")) {
        // A body with no damage receiver is kept as living.
        if (engine::DamageReceiver* r = engine::FindDamageReceiver(body); r && r->IsDead()) continue;
        Monster m;
        // The tagged body may be only a part of the monster, so the receiver's object becomes the
        // root for the head search, the distance and the boss check.
        m.root = engine::FindDamageReceiverObject(body);
        if (!m.root) m.root = body;
        m.body = MiddleOf(body);
        if (engine::GameObject* head = FindTagged(m.root, "headshotDetector")) m.head = MiddleOf(head);
        m.distance = glm::distance(from, m.root->transform.position());
        m.boss = m.root->GetComponent<BossHandler>() != nullptr;
        out.push_back(m);
    }
    // Bot::Play relies on nearest first: it stops at the first monster outside the retreat
    // distance. With distances 9, 3, 5 and a limit of 4, sorting gives 3, 5, 9 and only the first
    // counts.
    std::stable_sort(out.begin(), out.end(),
                     [](const Monster& a, const Monster& b) { return a.distance < b.distance; });
    return out;
}

std::vector<engine::GameObject*> ActiveWithTag(const engine::World& world, std::string_view tag) {
    std::vector<engine::GameObject*> out;
    for (engine::GameObject* o : world.FindGameObjectsWithTag(tag))
        if (o && o->alive() && o->activeInHierarchy()) out.push_back(o);
    return out;
}

}  // namespace autoplay
