/*
 * Maps a pointer position along the widget's rect to a value in the range and notifies listeners
 * of changes. Pointer down and drag share one path: position to 0..1, then to the range, then
 * through SetValue. The position is absolute, so a press alone moves the value.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/reflection.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/rect_transform.h"

namespace engine {

// Where a pointer lies along a rect, 0..1 in the given direction.
static float AlongRect(const Rect& r, Vec2 p, SliderDirection d) {
    float t = 0.0f;
    switch (d) {
        case SliderDirection::LeftToRight: t = r.width > 0.0f ? (p.x - r.x) / r.width : 0.0f; break;
        case SliderDirection::RightToLeft: t = r.width > 0.0f ? (r.x + r.width - p.x) / r.width : 0.0f; break;
        case SliderDirection::TopToBottom: t = r.height > 0.0f ? (p.y - r.y) / r.height : 0.0f; break;
        case SliderDirection::BottomToTop: t = r.height > 0.0f ? (r.y + r.height - p.y) / r.height : 0.0f; break;
    }
    return std::clamp(t, 0.0f, 1.0f);
}

float Slider::Constrain(float v) const {
    // The ends may be given in either order; std::clamp needs them sorted.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    // Rounding can leave the range, hence the second clamp: in 0.5..2.5, 2.5 rounds to 3 and comes
    // back to 2.
    if (wholeNumbers) v = std::clamp(std::round(v), std::ceil(lo), std::floor(hi));
    return v;
}

void Slider::SetValue(float v) {
    if (std::isnan(v)) return;
    // Read through value(), so the comparison is between constrained values even if the range has
    // changed since the last store.
    const float before = value();
    value_ = Constrain(v);
    if (value() != before) onValueChanged.Invoke(value());
}

void Slider::SetValueWithoutNotify(float v) {
    if (!std::isnan(v)) value_ = Constrain(v);
}

float Slider::normalizedValue() const {
    // Avoids dividing by zero. A reversed range works: from 10 to 0, the value 7.5 gives -2.5 /
    // -10 = 0.25.
    if (maxValue == minValue) return 0.0f;
    return std::clamp((value() - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
    if (std::isnan(t)) return;
    SetValue(minValue + std::clamp(t, 0.0f, 1.0f) * (maxValue - minValue));
}

void Slider::SetFromPointer(const PointerEvent& e) {
    if (!IsInteractable()) return;
    SetNormalizedValue(AlongRect(RectOf(gameObject()), e.position, direction));
}

void Slider::OnPointerDown(const PointerEvent& e) { SetFromPointer(e); }
void Slider::OnPointerDrag(const PointerEvent& e) { SetFromPointer(e); }

REFLECT(Slider) { (void)r; }

}  // namespace engine
