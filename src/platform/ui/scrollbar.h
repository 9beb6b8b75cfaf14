// A scroll bar: a handle of `size` (a fraction of the track) whose position is `value` 0..1;
// dragging moves it. Lists read and write the value to scroll.
#pragma once

#include "platform/ui/image.h"
#include "platform/ui/listeners.h"
#include "platform/ui/selectable.h"

namespace engine {

enum class ScrollbarDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Scrollbar : public Selectable {
    COMPONENT(Scrollbar)
public:
    Fraction size = 0.2f;
    ScrollbarDirection direction = ScrollbarDirection::LeftToRight;
    Listeners<float> onValueChanged;

    float value() const { return value_; }
    // Clamped to 0..1 (not-a-number is ignored); listeners hear of a change.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);

    void OnPointerDrag(const PointerEvent& e) override;

private:
    Fraction value_ = 0.0f;
};

}  // namespace engine
