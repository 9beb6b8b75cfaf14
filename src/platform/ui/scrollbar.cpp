/*
 * Turns pointer drags into changes of a stored fraction and notifies listeners when it changes. A
 * drag is relative: its delta is divided by the free track length and added to the current value
 * through SetValue.
 */
#include "platform/ui/scrollbar.h"

#include <cmath>

#include "platform/core/reflection.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/rect_transform.h"

namespace engine {

void Scrollbar::SetValue(float v) {
    if (std::isnan(v)) return;
    const float before = value_;
    value_ = v;
    // Compared after the store, so a value the Fraction type clamps back to the old one notifies
    // nobody.
    if (value_ != before) onValueChanged.Invoke(value_);
}

void Scrollbar::SetValueWithoutNotify(float v) {
    if (!std::isnan(v)) value_ = v;
}

void Scrollbar::OnPointerDrag(const PointerEvent& e) {
    if (!IsInteractable()) return;
    const Rect r = RectOf(gameObject());
    const bool horizontal = direction == ScrollbarDirection::LeftToRight ||
                            direction == ScrollbarDirection::RightToLeft;
    // The handle travels the part of the track it does not cover.
    const float travel = (horizontal ? r.width : r.height) * (1.0f - size);
    if (travel <= 0.0f) return;
    // With width 200 and size 0.2 the travel is 160, so a delta of 16 adds 0.1.
    float moved = (horizontal ? e.delta.x : e.delta.y) / travel;
    if (direction == ScrollbarDirection::RightToLeft || direction == ScrollbarDirection::BottomToTop) moved = -moved;
    SetValue(value_ + moved);
}

REFLECT(Scrollbar) { (void)r; }

}  // namespace engine
