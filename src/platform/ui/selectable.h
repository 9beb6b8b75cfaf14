// Base of the widgets a player works: buttons, toggles, sliders, scroll bars. A pointer that
// hits a child of such a widget (its label, its icon) works the widget.
#pragma once

#include "platform/core/component.h"

namespace engine {

class Selectable : public Component {
public:
    bool interactable = true;

    // Responds to the player now: interactable, enabled, on an object active in the hierarchy.
    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
};

}  // namespace engine
