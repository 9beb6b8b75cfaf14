// Walking a character along a navigation path as a thumb on the stick would: the stick that
// points at the next corner, seen from the camera's yaw. Used by automation to send the
// player somewhere.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/transform.h"

namespace engine {

class PathSteering {
public:
    static constexpr float kCornerReach = 0.35f;  // a corner this close counts as passed

    // Plans from `from` to `to` over the navigation mesh; a straight line when there is no
    // mesh or no path. Returns whether the mesh gave a path.
    bool Plan(const Vec3& from, const Vec3& to);
    // The stick (x right, y forward, length 1) towards the next corner; zero once at the goal.
    Vec2 Stick(const Vec3& position, float cameraYawDegrees);
    // Within `reach` of the goal on the ground plane.
    bool Reached(const Vec3& position, float reach) const;

    const std::vector<Vec3>& corners() const { return corners_; }
    const Vec3& goal() const { return goal_; }

private:
    std::vector<Vec3> corners_;
    size_t next_ = 0;
    Vec3 goal_{0.0f};
};

}  // namespace engine
