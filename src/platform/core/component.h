// A piece of behaviour on a scene object. Game code overrides only the steps it needs; a
// per-frame step that is not overridden is never ticked (its base version unregisters the
// component the first time it runs).
#pragma once

#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/component_type.h"
#include "platform/core/handle.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/transform.h"

namespace engine {

class GameObject;
class Collider;
struct Collision;
struct PointerEvent;

// Declares a component type's name inside its class body.
#define COMPONENT(Type)                                              \
public:                                                              \
    static constexpr std::string_view kTypeName = #Type;             \
    std::string_view TypeName() const override { return kTypeName; } \
                                                                     \
private:

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return object_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled, on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Sibling lookups on the same object.
    template <class T>
    T* GetComponent() const;

    // The record of this component's concrete class, for the cheap type test.
    ComponentClass* componentClass() const { return class_; }

    // Engine-called steps.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate();
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerStay(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnPointerDown(const PointerEvent& e) {}
    virtual void OnPointerDrag(const PointerEvent& e) {}
    virtual void OnPointerUp(const PointerEvent& e) {}
    virtual void OnPointerClick(const PointerEvent& e) {}
    virtual void OnApplicationPause(bool paused) {}

    // A delayed call on game time; it still fires while the component is disabled, and is
    // dropped when the component is destroyed.
    template <class T>
    void Invoke(void (T::*method)(), float delaySeconds) {
        InvokeFn([this, method] { (static_cast<T*>(this)->*method)(); }, delaySeconds, MethodKey(method));
    }
    template <class T>
    void CancelInvoke(void (T::*method)()) {
        CancelInvokeKey(MethodKey(method));
    }
    template <class T>
    bool IsInvoking(void (T::*method)()) const {
        return IsInvokingKey(MethodKey(method));
    }
    void CancelInvoke();  // every delayed call of this component
    void InvokeFn(std::function<void()> fn, float delaySeconds, std::string key = {});

    // Starts a routine owned by this component; it runs at once up to its first wait, stops
    // when the component is destroyed or its object is deactivated.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& routine);
    void StopAllCoroutines();

private:
    friend class GameObject;
    friend class World;

    template <class M>
    static std::string MethodKey(M method) {
        std::string key(sizeof(method), '\0');
        std::memcpy(key.data(), &method, sizeof(method));
        return key;
    }
    void CancelInvokeKey(const std::string& key);
    bool IsInvokingKey(const std::string& key) const;

    GameObject* object_ = nullptr;
    ComponentClass* class_ = nullptr;
    bool enabled_ = true;
    bool awakened_ = false;
    bool started_ = false;
    bool onEnableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool wakeQueued_ = false;      // waiting for the end of a build scope
    // Which per-frame steps are still believed to be overridden.
    bool ticksFixed_ = true, ticksUpdate_ = true, ticksLate_ = true;
};

}  // namespace engine

#include "platform/core/game_object.h"

namespace engine {

namespace detail {
// The first test of a class against a type: the language's cast, once, remembered.
template <class U>
[[gnu::noinline]] std::ptrdiff_t LearnOffset(Component* c, int asked) {
    U* t = dynamic_cast<U*>(c);
    const std::ptrdiff_t offset = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : ComponentClass::kNot;
    if (ComponentClass* k = c->componentClass()) k->Learn(asked, offset);
    return offset;
}
}  // namespace detail

// `c` as a T (its class, a base of it, or an interface it implements), or nullptr; see
// component_type.h.
template <class T>
inline T* ComponentCast(Component* c) {
    using U = std::remove_cv_t<T>;
    if (!c) return nullptr;
    const int asked = AskedType<U>();
    const ComponentClass* k = c->componentClass();
    std::ptrdiff_t offset = k ? k->Offset(asked) : ComponentClass::kUnknown;
    if (offset == ComponentClass::kUnknown) offset = detail::LearnOffset<U>(c, asked);
    if (offset == ComponentClass::kNot) return nullptr;
    return reinterpret_cast<U*>(reinterpret_cast<char*>(c) + offset);
}
template <class T>
inline const T* ComponentCast(const Component* c) {
    return ComponentCast<T>(const_cast<Component*>(c));
}
template <class T>
inline bool IsA(const Component* c) {
    return ComponentCast<T>(c) != nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return object_ ? object_->GetComponent<T>() : nullptr;
}

}  // namespace engine
