/*
 * Holds a boolean that clicks invert, notifying listeners only on a real change, after the state
 * is stored.
 */
#include "platform/ui/toggle.h"

#include "platform/core/reflection.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    if (isOn_ == on) return;
    isOn_ = on;
    onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

REFLECT(Toggle) { (void)r; }

}  // namespace engine
