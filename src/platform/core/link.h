// A typed connection from code in one library to a component of a library above it that
// implements an interface the lower one declares. The scene builder connects it; it reads as
// empty while that component is destroyed or its object is down, so the step that needs it is
// skipped, as with a missing shared instance.
//
//     class LevelScreen { public: static engine::Link<LevelScreen> panels; ... };
//     LevelScreen::panels.Connect(ui);                        // in the scene builder
//     if (LevelScreen* screen = LevelScreen::panels.get()) screen->UpdateText();
#pragma once

#include <type_traits>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/handle.h"

namespace engine {

template <class I>
class Link {
public:
    // `target` is a component that implements I; a later connection replaces an earlier one.
    template <class C>
    void Connect(C* target) {
        static_assert(std::is_base_of_v<Component, C> && std::is_base_of_v<I, C>,
                      "a link connects a component that implements the interface");
        owner_ = target;
        target_ = target;
    }
    void Disconnect() {
        owner_.reset();
        target_ = nullptr;
    }

    I* get() const {
        Component* owner = owner_.get();
        return owner && owner->gameObject() && owner->gameObject()->activeInHierarchy() ? target_ : nullptr;
    }
    explicit operator bool() const { return get() != nullptr; }

private:
    Handle<Component> owner_;
    I* target_ = nullptr;
};

}  // namespace engine
