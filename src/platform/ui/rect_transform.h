// Where a widget sits inside its parent widget (or its canvas), in canvas units.
//
// Everything is measured from the top left with y pointing down, like canvas points:
// anchor (0,0) is the parent's top-left corner, (1,1) its bottom-right one. The anchors mark
// a box inside the parent's rect; `sizeDelta` is added to that box's size, and the widget's
// pivot (0..1 inside the widget, (0,0) = its top left) sits at the box's point at the same
// fraction, moved by `anchoredPosition`. With both anchors at one point the size is simply
// `sizeDelta`; with anchors (0,0)-(1,1) and sizeDelta (0,0) the widget fills its parent.
//
// An object under a canvas without a RectTransform takes its parent's rect. The transform's
// scale and rotation do not enter the rect.
#pragma once

#include "platform/core/component.h"
#include "platform/ui/rect.h"

namespace engine {

class RectTransform : public Component {
    COMPONENT(RectTransform)
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0.0f, 0.0f};
    Vec2 sizeDelta{100.0f, 100.0f};

    // This widget's rect inside a parent rect.
    Rect RectIn(const Rect& parent) const;
    // This widget's rect on the canvas, through the chain of parents.
    Rect rect() const;

    // Both anchors at one point of the parent (0..1 from its top left).
    void SetAnchor(Vec2 anchor) { anchorMin = anchorMax = anchor; }
    // Fills the parent, less `inset` canvas units on every side.
    void Stretch(float inset = 0.0f);
    // Moves the pivot (what the widget turns about) and keeps the rect where it is.
    void SetPivotInPlace(Vec2 newPivot);
};

// The rect of any object under a canvas: its RectTransform's, or else its parent's; a canvas
// (or an object under none) covers the whole reference canvas.
Rect RectOf(const GameObject* object);

}  // namespace engine
