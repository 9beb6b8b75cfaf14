/*
 * Keeps raw pointers to a world's enabled markers and builds a snapshot of them for a given
 * viewer. Each marker's system_ mirrors its membership in the list, so Add and Remove change both
 * together and repeated calls do nothing.
 */
#include "platform/hud_marker/hud_marker_system.h"

#include <algorithm>

#include "platform/core/world.h"
#include "platform/hud_marker/hud_marker.h"

namespace engine {

HudMarkerSystem::~HudMarkerSystem() {
    // Markers can outlive the system; with the back-pointer cleared, a later OnDisable does not
    // call into a destroyed object.
    for (HudMarker* m : markers_) m->system_ = nullptr;
}

HudMarkerSystem* HudMarkerSystem::Of(World& world) {
    if (auto* s = world.GetSystem<HudMarkerSystem>()) return s;
    return world.AddSystem<HudMarkerSystem>(world);
}

void HudMarkerSystem::Add(HudMarker& m) {
    if (m.system_ == this) return;
    m.system_ = this;
    markers_.push_back(&m);
}

void HudMarkerSystem::Remove(HudMarker& m) {
    if (m.system_ != this) return;
    m.system_ = nullptr;
    std::erase(markers_, &m);  // keeps the others in order
}

std::vector<MarkerView> HudMarkerSystem::Visible(const Vec3& viewer) const {
    std::vector<MarkerView> out;
    out.reserve(markers_.size());
    for (const HudMarker* m : markers_) {
        if (!m->isActiveAndEnabled()) continue;
        MarkerView v;
        v.marker = m;
        v.position = m->worldPosition();
        v.distance = glm::distance(viewer, v.position);
        // With maxDistance 50, a marker exactly 50 away is listed and one at 50.1 is not.
        if (m->maxDistance > 0.0f && v.distance > m->maxDistance) continue;
        v.icon = &m->icon;
        v.color = m->color;
        v.showDistance = m->showDistance;
        v.onScreen = m->onScreen;
        v.onMap = m->onMap;
        out.push_back(v);
    }
    return out;
}

}  // namespace engine
