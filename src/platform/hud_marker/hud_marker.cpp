/*
 * Enabling a marker lists it with its world's HudMarkerSystem, creating that system on first use,
 * and disabling unlists it.
 */
#include "platform/hud_marker/hud_marker.h"

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/hud_marker/hud_marker_system.h"

namespace engine {

void HudMarker::OnEnable() { HudMarkerSystem::Of(*gameObject()->world())->Add(*this); }

void HudMarker::OnDisable() {
    // system_ is null when the marker is not listed or its system was destroyed first.
    if (system_) system_->Remove(*this);
}

REFLECT(HudMarker) {
    r.Field("icon", &HudMarker::icon);
    r.Field("showDistance", &HudMarker::showDistance);
    r.Field("maxDistance", &HudMarker::maxDistance);
    r.Field("onScreen", &HudMarker::onScreen);
    r.Field("onMap", &HudMarker::onMap);
}

}  // namespace engine
