/*
 * Moves a separate vehicle object along the child objects of this one and turns it towards its
 * motion. Each update spends a distance budget of speed times frame time on one or more points,
 * then derives the heading from the net move. targetPoint carries the progress between frames; a
 * value equal to the point count marks a finished route.
 */
#include "platform/vehicle/route_follower.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/core/time.h"

namespace engine {

size_t RouteFollower::pointCount() const { return gameObject()->childCount(); }

Vec3 RouteFollower::Point(size_t index) const {
    const GameObject* p = gameObject()->child(index);
    return p ? p->transform.position() : transform().position();
}

void RouteFollower::Update() {
    GameObject* v = vehicle.get();
    const size_t n = pointCount();
    const float dt = Time::deltaTime();
    if (!v || n == 0 || !(dt > 0.0f)) return;
    // Also catches an index left outside the route when points are removed. Setting loop on a
    // finished route restarts it at point 0.
    if (targetPoint < 0 || static_cast<size_t>(targetPoint) >= n) {
        if (!loop) return;  // the end of the road
        targetPoint = 0;
    }

    Transform& t = v->transform;
    Vec3 at = t.position();
    float step = speed * dt;
    // Several points may be passed in one long frame.
    for (size_t guard = 0; guard <= n && step > 0.0f; ++guard) {
        const Vec3 goal = Point(static_cast<size_t>(targetPoint));
        Vec3 to = goal - at;
        const float left = glm::length(to);
        // Being strictly greater than a positive step, left is never zero in the division. With a
        // step of 3 and a point 2 away, the point is reached and 1 is left for the next.
        if (left > step) {
            at += to * (step / left);
            break;
        }
        at = goal;
        step -= left;
        if (static_cast<size_t>(targetPoint) + 1 < n)
            ++targetPoint;
        else if (loop)
            targetPoint = 0;
        else {
            targetPoint = static_cast<int32_t>(n);
            break;
        }
    }
    // Taken before SetPosition, while t still holds the old position.
    Vec3 heading = at - t.position();
    heading.y = 0.0f;
    t.SetPosition(at);
    if (glm::dot(heading, heading) < 1e-10f) return;

    const Vec3 f = t.forward();
    const float have = glm::degrees(std::atan2(f.x, f.z));
    const float want = glm::degrees(std::atan2(heading.x, heading.z));
    // Picks the shorter way round: want 170 and have -170 give 880, which reduces to 160 and then
    // to -20, not 340. Adding 540 keeps the fmod argument positive.
    const float diff = std::fmod(want - have + 540.0f, 360.0f) - 180.0f;
    const float turn = std::clamp(diff, -turnSpeed * dt, turnSpeed * dt);
    t.SetRotation(glm::angleAxis(glm::radians(have + turn), Vec3(0, 1, 0)));
}

REFLECT(RouteFollower) {
    r.Field("vehicle", &RouteFollower::vehicle);
    r.Field("speed", &RouteFollower::speed);
    r.Field("turnSpeed", &RouteFollower::turnSpeed);
    r.Field("loop", &RouteFollower::loop);
    r.Field("targetPoint", &RouteFollower::targetPoint);
}

}  // namespace engine
