/*
 * Runs a click: Press checks that the button responds, then Invoke calls each binding's operation
 * by name through reflection, and the code listeners come last.
 */
#include "platform/ui/button.h"

#include "platform/core/log.h"
#include "platform/core/reflection.h"

namespace engine {

void ButtonClickedEvent::Bind(Component* target, std::string op, Value arg) {
    bindings_.push_back({Handle<Component>(target), std::move(op), std::move(arg)});
}

void ButtonClickedEvent::Invoke() const {
    const auto bindings = bindings_;  // an operation may rebind this very button
    for (const auto& b : bindings) {
        Component* target = b.target.get();
        if (!target) {
            Log("Button: the target of '" + b.op + "' is gone; skipped.");
            continue;
        }
        OpResult r = Reflection::Call(target->TypeName(), b.op, target, b.arg);
        if (!r.ok) Log("Button: " + std::string(target->TypeName()) + "." + b.op + " failed: " + r.error);
    }
    // The listeners are copied only inside this call, so one added by a binding above already runs
    // in this same click.
    listeners_.Invoke();
}

bool Button::Press() {
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

REFLECT(Button) { (void)r; }

}  // namespace engine
