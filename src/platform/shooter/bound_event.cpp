/*
 * Stores bindings by target and operation name, resolves them only when invoked, and runs the code
 * listeners last.
 */
#include "platform/shooter/bound_event.h"

#include "platform/core/log.h"

namespace engine {

void BoundEvent::Bind(Component* target, std::string op, Value arg) {
    // Nothing is checked here: a wrong operation name shows up only as a failure logged by Invoke.
    bindings_.push_back({Handle<Component>(target), std::move(op), std::move(arg)});
}

void BoundEvent::Invoke() const {
    const auto bindings = bindings_;  // a handler may bind more
    for (const auto& b : bindings) {
        Component* target = b.target.get();
        if (!target) {
            Log("Event: the target of '" + b.op + "' is gone; skipped.");
            continue;
        }
        OpResult r = Reflection::Call(target->TypeName(), b.op, target, b.arg);
        if (!r.ok) Log("Event: " + std::string(target->TypeName()) + "." + b.op + " failed: " + r.error);
    }
    listeners_.Invoke();
}

}  // namespace engine
