/*
 * Queues named operations and plain functions and runs them on Invoke, looking each operation up
 * only then, so an unknown name shows up as a log line and not at binding time.
 */
#include "platform/enemy_ai/agent_event.h"

#include "platform/core/log.h"

namespace engine {

void AgentEvent::Bind(Component* target, std::string op, Value arg) {
    bindings_.push_back({Handle<Component>(target), std::move(op), std::move(arg)});
}

void AgentEvent::AddListener(std::function<void()> fn) {
    // An empty function is dropped here because calling one in Invoke would throw.
    if (fn) listeners_.push_back(std::move(fn));
}

void AgentEvent::Invoke() const {
    const auto bindings = bindings_;  // an operation may bind or clear this very event
    const auto listeners = listeners_;
    for (const Binding& b : bindings) {
        Component* target = b.target.get();
        if (!target) {
            Log("Agent event: the target of '" + b.op + "' is gone; skipped.");
            continue;
        }
        OpResult r = Reflection::Call(target->TypeName(), b.op, target, b.arg);
        if (!r.ok) Log("Agent event: " + std::string(target->TypeName()) + "." + b.op + " failed: " + r.error);
    }
    for (const auto& fn : listeners) fn();
}

}  // namespace engine
