// A scene object: name, tag, layer, active flag, a place in the hierarchy, a transform and an
// ordered list of components. Objects are created and destroyed through the world.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component_type.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

namespace engine {

class Component;
class GameObject;
class Scene;
class World;

template <class T>
T* ComponentCast(Component* c);

// An object's tag. It reads and compares as text; setting it keeps the world's by-tag lists
// current.
class ObjectTag {
public:
    ObjectTag& operator=(std::string tag);
    ObjectTag& operator=(const char* tag) { return *this = std::string(tag ? tag : ""); }
    ObjectTag& operator=(const ObjectTag& other) { return *this = other.value_; }
    ObjectTag(const ObjectTag&) = delete;

    const std::string& str() const { return value_; }
    operator const std::string&() const { return value_; }
    operator std::string_view() const { return value_; }
    friend bool operator==(const ObjectTag& a, std::string_view b) { return a.value_ == b; }

private:
    friend class GameObject;
    explicit ObjectTag(GameObject* owner) : owner_(owner) {}

    GameObject* owner_;
    std::string value_ = "Untagged";
};
std::ostream& operator<<(std::ostream& out, const ObjectTag& tag);

class GameObject final : public Object {
public:
    GameObject(World* world, std::string name);
    ~GameObject() override;

    std::string_view TypeName() const override { return "GameObject"; }

    std::string name;
    ObjectTag tag{this};
    int layer = 0;
    Transform transform{this};

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Switches the object on or off; components below it get OnEnable / OnDisable.
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    GameObject* child(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    size_t childCount() const { return children_.size(); }
    // Re-parents; with worldPositionStays the world placement is kept, else the local one.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    // Moves this object to the front of its parent's children (drawn first, found first).
    void SetAsFirstSibling();
    // A descendant by relative path ("Panel/Button") or direct child name.
    GameObject* Find(std::string_view path) const;
    // "Root/Child/Leaf".
    std::string path() const;

    Scene* scene() const { return scene_; }
    World* world() const { return world_; }

    // Adds a component; it is awakened and enabled at once, or, while a scene or template is
    // being built, when the build ends (so builders can set fields first).
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c), ClassOf<T>());
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (T* t = ComponentCast<T>(c.get()); t && IsAlive(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (T* t = ComponentCast<T>(c.get()); t && IsAlive(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (GameObject* c : children_)
            if (T* t = c->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class World;
    friend class Component;

    static bool IsAlive(const Component* c);

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_)
            if (T* t = ComponentCast<T>(c.get()); t && IsAlive(c.get())) out.push_back(t);
        for (GameObject* ch : children_) ch->CollectInChildren<T>(out, includeInactive);
    }
    void Attach(std::unique_ptr<Component> c, ComponentClass& cls);
    void RefreshHierarchyActive(std::vector<Component*>& enabled, std::vector<Component*>& disabled);

    World* world_;
    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
};

}  // namespace engine
