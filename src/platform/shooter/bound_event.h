// A notice that scenes bind to registered operations by name (as a scene editor binds a
// character's death to a panel's handler) and code adds listeners to. Invoking runs the
// bindings in order, then the listeners.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/reflection.h"
#include "platform/ui/listeners.h"

namespace engine {

class BoundEvent {
public:
    struct Binding {
        Handle<Component> target;
        std::string op;  // a registered operation of the target's type
        Value arg;       // passed when the operation takes an argument
    };

    void Bind(Component* target, std::string op, Value arg = {});
    void AddListener(std::function<void()> fn) { listeners_.AddListener(std::move(fn)); }
    void RemoveAllListeners() { listeners_.RemoveAllListeners(); }

    // A binding whose target is gone or whose operation fails writes a log line; the rest
    // still run.
    void Invoke() const;

    const std::vector<Binding>& bindings() const { return bindings_; }

private:
    std::vector<Binding> bindings_;
    Listeners<> listeners_;
};

}  // namespace engine
