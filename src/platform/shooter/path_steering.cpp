/*
 * Plan stores a list of corners ending at the goal, and Stick moves along it as the position it is
 * given comes near each one. Distances ignore height, so slopes and steps do not hold a corner
 * back.
 */
#include "platform/shooter/path_steering.h"

#include "platform/nav/nav_mesh.h"
#include "platform/shooter/third_person_controller.h"

namespace engine {
namespace {

float FlatDistance(const Vec3& a, const Vec3& b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

}  // namespace

bool PathSteering::Plan(const Vec3& from, const Vec3& to) {
    goal_ = to;
    next_ = 0;
    NavMeshPath path;
    if (NavMesh::HasMesh() && NavMesh::CalculatePath(from, to, path) && !path.corners.empty()) {
        corners_ = path.corners;
        corners_.push_back(to);  // the mesh's end may stop short of the object itself
        return true;
    }
    corners_ = {to};
    // Even on false the path is usable: its one corner is the goal.
    return false;
}

Vec2 PathSteering::Stick(const Vec3& position, float cameraYaw) {
    while (next_ + 1 < corners_.size() && FlatDistance(position, corners_[next_]) < kCornerReach) ++next_;
    // The last corner is never skipped, so the stick keeps pointing at the goal until almost on
    // it.
    const Vec3 target = next_ < corners_.size() ? corners_[next_] : goal_;
    Vec3 d = target - position;
    d.y = 0.0f;
    if (glm::dot(d, d) < 1e-8f) return Vec2(0.0f);
    d = glm::normalize(d);
    // Projects the world direction onto the camera's axes; a target straight to the camera's right
    // gives (1, 0).
    Vec2 stick(glm::dot(d, YawRight(cameraYaw)), glm::dot(d, YawForward(cameraYaw)));
    float len = glm::length(stick);
    return len > 1e-6f ? stick / len : Vec2(0.0f);
}

bool PathSteering::Reached(const Vec3& position, float reach) const { return FlatDistance(position, goal_) <= reach; }

}  // namespace engine
