#include "platform/ui/rect_transform.h"

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/ui/canvas.h"

namespace engine {

Rect RectTransform::RectIn(const Rect& parent) const {
    const Vec2 boxMin = parent.min() + anchorMin * parent.size();
    const Vec2 boxMax = parent.min() + anchorMax * parent.size();
    // The object's scale shrinks or grows the widget about its pivot (a scale of 0 hides it
    // from both the eye and the finger, as game code uses it).
    const Vec3& scale = gameObject() ? gameObject()->transform.localScale : Vec3(1.0f);
    const Vec2 size = ((boxMax - boxMin) + sizeDelta) * Vec2(scale.x, scale.y);
    const Vec2 pivotAt = boxMin + (boxMax - boxMin) * pivot + anchoredPosition;
    const Vec2 topLeft = pivotAt - size * pivot;
    return {topLeft.x, topLeft.y, size.x, size.y};
}

Rect RectTransform::rect() const { return RectOf(gameObject()); }

void RectTransform::Stretch(float inset) {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    pivot = {0.5f, 0.5f};
    anchoredPosition = {0.0f, 0.0f};
    sizeDelta = {-2.0f * inset, -2.0f * inset};
}

void RectTransform::SetPivotInPlace(Vec2 newPivot) {
    // The pivot's own point moves across the widget's size (scale included); the box's
    // point it sits at moves across the anchor box, which anchoredPosition makes up for.
    const Vec3& scale = gameObject() ? gameObject()->transform.localScale : Vec3(1.0f);
    const Rect parent = gameObject() ? RectOf(gameObject()->parent()) : Rect{};
    const Vec2 box = (anchorMax - anchorMin) * parent.size();
    const Vec2 size = (box + sizeDelta) * Vec2(scale.x, scale.y);
    anchoredPosition += (newPivot - pivot) * size - (newPivot - pivot) * box;
    pivot = newPivot;
}

Rect RectOf(const GameObject* object) {
    if (!object || object->GetComponent<Canvas>()) return Canvas::ReferenceRect();
    Rect parent = RectOf(object->parent());
    if (auto* rt = object->GetComponent<RectTransform>()) return rt->RectIn(parent);
    return parent;
}

REFLECT(RectTransform) { (void)r; }

}  // namespace engine
