// Drives an object round a fixed route: the children of this component's object, in order, are
// the route's points. The object goes straight from point to point at `speed`, turning towards
// where it is going at `turnSpeed`, and starts over after the last point when `loop` is set.
// Switching this object off parks the vehicle where it is; switching it on drives on.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {

class RouteFollower : public Component {
    COMPONENT(RouteFollower)
public:
    Handle<GameObject> vehicle;  // the object moved
    float speed = 6.0f;          // m/s
    float turnSpeed = 200.0f;    // degrees/s
    bool loop = true;
    int32_t targetPoint = 0;  // the route point being driven to

    // The route's points as placed now.
    size_t pointCount() const;
    Vec3 Point(size_t index) const;

    void Update() override;
};

}  // namespace engine
