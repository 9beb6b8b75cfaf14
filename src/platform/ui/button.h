// A button. Scenes bind its click to registered operations by name and argument, the way a
// scene editor binds them (`onClick.Bind(menu, "OnPress_Play")`); code adds plain listeners.
// A click runs the bindings in order, then the listeners.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/reflection.h"
#include "platform/ui/listeners.h"
#include "platform/ui/selectable.h"

namespace engine {

struct ButtonBinding {
    Handle<Component> target;
    std::string op;  // a registered operation of the target's type
    Value arg;       // passed when the operation takes an argument
};

class ButtonClickedEvent {
public:
    void Bind(Component* target, std::string op, Value arg = {});
    void AddListener(std::function<void()> fn) { listeners_.AddListener(std::move(fn)); }
    // Code listeners only; the scene's bindings stay, as they do in an editor.
    void RemoveAllListeners() { listeners_.RemoveAllListeners(); }

    // Runs every binding, then every listener. A binding whose target is gone or whose
    // operation fails writes a log line and the rest still run.
    void Invoke() const;

    const std::vector<ButtonBinding>& bindings() const { return bindings_; }
    size_t listenerCount() const { return listeners_.size(); }

private:
    std::vector<ButtonBinding> bindings_;
    Listeners<> listeners_;
};

class Button : public Selectable {
    COMPONENT(Button)
public:
    ButtonClickedEvent onClick;

    // What a player's tap does: runs onClick when the button responds now (interactable,
    // enabled, active); returns whether it ran.
    bool Press();

    void OnPointerClick(const PointerEvent& e) override { Press(); }
};

}  // namespace engine
