// The live markers of one world, in the order they were enabled, for the renderer and the
// map: each listed with its placement and its distance from the viewer.
#pragma once

#include <string>
#include <vector>

#include "platform/core/renderers.h"
#include "platform/core/system.h"
#include "platform/core/transform.h"

namespace engine {

class HudMarker;
class World;

struct MarkerView {
    const HudMarker* marker = nullptr;
    Vec3 position{0.0f};
    const std::string* icon = nullptr;
    Color color;
    float distance = 0.0f;
    bool showDistance = false;
    bool onScreen = true;
    bool onMap = true;
};

class HudMarkerSystem : public System {
public:
    explicit HudMarkerSystem(World&) {}
    ~HudMarkerSystem() override;

    // The world's marker list, added to it when missing.
    static HudMarkerSystem* Of(World& world);

    // Every live marker within its range of `viewer`.
    std::vector<MarkerView> Visible(const Vec3& viewer) const;
    const std::vector<HudMarker*>& markers() const { return markers_; }
    size_t count() const { return markers_.size(); }

    void Add(HudMarker& m);
    void Remove(HudMarker& m);

private:
    std::vector<HudMarker*> markers_;
};

}  // namespace engine
