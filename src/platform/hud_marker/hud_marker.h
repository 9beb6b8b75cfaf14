// An on-screen or map indicator of a scene object: an icon in a colour, optionally labelled
// with the distance to the viewer. A marker is listed while it is enabled on an active
// object; destroying the component (as the game does at an enemy's death) removes it.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/renderers.h"

namespace engine {

class HudMarkerSystem;

class HudMarker : public Component {
    COMPONENT(HudMarker)
public:
    std::string icon = "marker";
    Color color;
    bool showDistance = true;       // label the marker with the distance to the viewer
    float maxDistance = 0.0f;       // hidden farther than this from the viewer; 0 shows it always
    bool onScreen = true;           // drawn over the world view
    bool onMap = true;              // drawn on the map
    Vec3 offset{0.0f, 2.2f, 0.0f};  // from the object's position (above a monster's head)

    Vec3 worldPosition() const { return transform().position() + offset; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class HudMarkerSystem;
    HudMarkerSystem* system_ = nullptr;
};

}  // namespace engine
