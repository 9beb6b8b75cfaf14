#include "platform/ui/edge_anchors.h"

#include "platform/core/screen.h"
#include "platform/ui/rect_transform.h"

namespace engine {
namespace {

// A widget wider (or taller) than this share of its parent stretches with it.
constexpr float kStretchShare = 0.6f;
// A widget whose centre lies this share of its parent from an edge keeps to that edge: the
// side columns of a screen across, the bars at its top and bottom down. Down the band is
// narrower, so the rows of a list in a parent that grows taller all keep their share of the
// way and part evenly, its first and last row included.
constexpr float kEdgeBand[2] = {0.2f, 0.1f};

// The design rect of `rt` inside `parent`, ignoring the object's scale (a widget scaled to
// nothing for now still has its place).
Rect DesignRect(const RectTransform& rt, const Rect& parent) {
    const Vec2 boxMin = parent.min() + rt.anchorMin * parent.size();
    const Vec2 boxMax = parent.min() + rt.anchorMax * parent.size();
    const Vec2 size = (boxMax - boxMin) + rt.sizeDelta;
    const Vec2 topLeft = boxMin + (boxMax - boxMin) * rt.pivot + rt.anchoredPosition - size * rt.pivot;
    return {topLeft.x, topLeft.y, size.x, size.y};
}

// Re-anchors `rt` along axis `a` where it was placed from the parent's start; true when the
// widget now grows with its parent along that axis.
bool ReanchorAxis(RectTransform& rt, const Rect& design, const Rect& parent, int a) {
    const float extent = parent.size()[a];
    if (rt.anchorMin[a] != rt.anchorMax[a]) return true;  // stretches already
    if (rt.anchorMin[a] != 0.0f || !(extent > 0.0f)) return false;
    const float start = design.min()[a] - parent.min()[a];
    const float size = design.size()[a];
    const float pivot = rt.pivot[a];
    // Larger than its parent: the content of a scroll view, which the view moves itself.
    if (size > extent) return false;
    if (size >= kStretchShare * extent) {
        rt.anchorMin[a] = 0.0f;
        rt.anchorMax[a] = 1.0f;
        rt.sizeDelta[a] = size - extent;
        rt.anchoredPosition[a] = start + size * pivot - extent * pivot;
        return true;
    }
    // Near an edge it keeps to that edge; elsewhere it keeps its share of the way across, so
    // a column or a list spreads evenly instead of parting in groups.
    const float centre = (start + size * 0.5f) / extent;
    const float anchor = centre < kEdgeBand[a] ? 0.0f : centre > 1.0f - kEdgeBand[a] ? 1.0f : centre;
    rt.anchorMin[a] = rt.anchorMax[a] = anchor;
    rt.anchoredPosition[a] = start + size * pivot - extent * anchor;
    return false;
}

void Reanchor(GameObject* o, const Rect& parent, bool growsX, bool growsY) {
    Rect design = parent;
    if (auto* rt = o->GetComponent<RectTransform>()) {
        design = DesignRect(*rt, parent);
        growsX = growsX && ReanchorAxis(*rt, design, parent, 0);
        growsY = growsY && ReanchorAxis(*rt, design, parent, 1);
    }
    if (!growsX && !growsY) return;
    for (GameObject* child : o->children()) Reanchor(child, design, growsX, growsY);
}

}  // namespace

void AnchorToEdges(GameObject* root) {
    if (!root) return;
    const Rect designCanvas{0.0f, 0.0f, kReferenceWidth, kReferenceHeight};
    for (GameObject* child : root->children()) Reanchor(child, designCanvas, true, true);
}

}  // namespace engine
