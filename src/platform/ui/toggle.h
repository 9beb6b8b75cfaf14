// An on/off switch (settings switches): a click flips it when it is interactable.
#pragma once

#include "platform/ui/listeners.h"
#include "platform/ui/selectable.h"

namespace engine {

class Toggle : public Selectable {
    COMPONENT(Toggle)
public:
    Listeners<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Notifies the listeners when the state changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on) { isOn_ = on; }

    void OnPointerClick(const PointerEvent& e) override;

private:
    bool isOn_ = true;
};

}  // namespace engine
