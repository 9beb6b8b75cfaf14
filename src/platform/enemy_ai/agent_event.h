// A notice of an agent (its death) that scene content binds to registered operations by name,
// the way a scene editor binds them (`onDeath.Bind(agent, "DestroyMarker")`), and code
// listens to with functions. Invoking runs the bindings in order, then the listeners; a
// binding or listener added while it runs waits for the next notice.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/reflection.h"

namespace engine {

class AgentEvent {
public:
    void Bind(Component* target, std::string op, Value arg = {});
    void AddListener(std::function<void()> fn);
    // Code listeners only; the scene's bindings stay.
    void RemoveAllListeners() { listeners_.clear(); }

    // A binding whose target is gone or whose operation fails writes a log line; the rest
    // still run.
    void Invoke() const;

    size_t bindingCount() const { return bindings_.size(); }
    size_t listenerCount() const { return listeners_.size(); }

private:
    struct Binding {
        Handle<Component> target;
        std::string op;
        Value arg;
    };
    std::vector<Binding> bindings_;
    std::vector<std::function<void()>> listeners_;
};

}  // namespace engine
