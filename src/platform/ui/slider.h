// A slider: a value between minValue and maxValue, set by dragging along the widget's rect.
#pragma once

#include "platform/ui/listeners.h"
#include "platform/ui/selectable.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, TopToBottom, BottomToTop };

class Slider : public Selectable {
    COMPONENT(Slider)
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;  // values are rounded to integers
    SliderDirection direction = SliderDirection::LeftToRight;
    Listeners<float> onValueChanged;

    // Always inside the range (and whole when asked), even after the range changed.
    float value() const { return Constrain(value_); }
    // Not-a-number is ignored; listeners hear of a change.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // 0 at minValue, 1 at maxValue.
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerDrag(const PointerEvent& e) override;

private:
    float Constrain(float v) const;
    void SetFromPointer(const PointerEvent& e);

    float value_ = 0.0f;
};

}  // namespace engine
