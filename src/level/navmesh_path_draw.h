// The guide line from the player to the mission start, drawn along the navigation mesh and
// redrawn every `recalculationTime` seconds while the player walks.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/nav/nav_mesh.h"

namespace engine {
class LineRenderer;
}

class NavmeshPathDraw : public engine::Component {
    COMPONENT(NavmeshPathDraw)
public:
    engine::Handle<engine::GameObject> destination;  // the mission start; unset: no line
    bool recalculatePath = true;
    float recalculationTime = 0.1f;
    int32_t groundLayers = 0;  // layers the ground probes hit
    engine::NavMeshPath path;
    engine::Handle<engine::LineRenderer> lr;
    float time = 0.0f;  // since the last redraw
    bool stopped = false;

    void Awake() override;
    void Update() override;

    void Draw();
    void Stop();

private:
    engine::Vec3 OnGround(const engine::Vec3& point) const;
};
