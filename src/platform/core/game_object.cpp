/*
 * Keeps the parent links, child lists and cached activeInHierarchy flags of scene objects in step,
 * and tells the world what changed. SetActive and SetParent both run RefreshHierarchyActive, which
 * updates the flags down the subtree and gathers the affected components; only then are these
 * reported through EnableChanged. New components and changed tags are passed to the world as well.
 */
#include "platform/core/game_object.h"

#include <algorithm>
#include <ostream>
#include <utility>

#include "platform/core/component.h"
#include "platform/core/debug_assert.h"
#include "platform/core/world.h"

namespace engine {

GameObject::GameObject(World* world, std::string n) : name(std::move(n)), world_(world) {}

GameObject::~GameObject() = default;

ObjectTag& ObjectTag::operator=(std::string tag) {
    if (tag == value_) return *this;
    // The new value is in place before the world hears of the change, so the old one is kept aside
    // to be passed along.
    std::string old = std::exchange(value_, std::move(tag));
    if (World* w = owner_->world()) w->TagChanged(owner_, old);
    return *this;
}

std::ostream& operator<<(std::ostream& out, const ObjectTag& tag) { return out << tag.str(); }

void GameObject::Attach(std::unique_ptr<Component> c, ComponentClass& cls) {
    Component* raw = c.get();
    raw->object_ = this;
    raw->class_ = &cls;
    components_.push_back(std::move(c));
    world_->OnAttached(raw);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    world_->Touch();
    std::vector<Component*> enabled, disabled;
    RefreshHierarchyActive(enabled, disabled);
    for (Component* c : disabled) world_->EnableChanged(c, false);
    for (Component* c : enabled) world_->EnableChanged(c, true);
}

void GameObject::RefreshHierarchyActive(std::vector<Component*>& enabled, std::vector<Component*>& disabled) {
    bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    // A child's flag depends only on its own switch and its parent's flag, so an unchanged flag
    // here means nothing below changes either. The parent's flag must be current before this runs.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    for (const auto& c : components_) (now ? enabled : disabled).push_back(c.get());
    for (GameObject* ch : children_) ch->RefreshHierarchyActive(enabled, disabled);
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_ || newParent == this) return;
    ENGINE_ASSERT(!newParent || newParent->world_ == world_, "a parent belongs to the same world");
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    world_->Touch();
    // Read before the relink below, since world placement depends on the parent.
    Vec3 pos = transform.position();
    Quat rot = transform.rotation();
    Vec3 scale = transform.lossyScale();
    if (parent_) {
        size_t removed = std::erase(parent_->children_, this);
        ENGINE_ASSERT(removed == 1, "a child is listed once by its parent");
    }
    parent_ = newParent;
    if (parent_) {
        parent_->children_.push_back(this);
        if (scene_ != parent_->scene_) world_->MoveToScene(this, parent_->scene_);
    }
    if (worldPositionStays) {
        transform.SetPosition(pos);
        transform.SetRotation(rot);
        Vec3 ps = parent_ ? parent_->transform.lossyScale() : Vec3(1.0f);
        // Local scale is world scale over the parent's: 6 under a parent of 2 gives 3. A parent
        // axis of zero cannot be divided by, so there the world value is stored as it is.
        for (int i = 0; i < 3; ++i) transform.localScale[i] = ps[i] != 0.0f ? scale[i] / ps[i] : scale[i];
    }
    std::vector<Component*> enabled, disabled;
    RefreshHierarchyActive(enabled, disabled);
    for (Component* c : disabled) world_->EnableChanged(c, false);
    for (Component* c : enabled) world_->EnableChanged(c, true);
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty() && at) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        // Each path part takes the first living child of that name, with no going back to a later
        // namesake: for "Panel/Button", a first Panel without a Button ends in nullptr.
        const GameObject* next = nullptr;
        for (GameObject* c : at->children_)
            if (c->alive() && c->name == part) {
                next = c;
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path never leaves this object and yields nullptr.
    return const_cast<GameObject*>(at == this ? nullptr : at);
}

std::string GameObject::path() const { return parent_ ? parent_->path() + "/" + name : name; }

}  // namespace engine

namespace engine {

bool GameObject::IsAlive(const Component* c) { return c && c->alive(); }

void GameObject::SetAsFirstSibling() {
    if (!parent_) return;
    world_->Touch();
    auto& siblings = parent_->children_;
    size_t removed = std::erase(siblings, this);
    ENGINE_ASSERT(removed == 1, "a child is listed once by its parent");
    siblings.insert(siblings.begin(), this);
}

}  // namespace engine
