#include "platform/physics/character_controller.h"

#include <cmath>

#include "platform/core/reflection.h"
#include "platform/core/time.h"
#include "platform/physics/physics_impl.h"

namespace engine {

Collider::ShapeDesc CharacterController::shapeDesc() const {
    ShapeDesc d;
    d.kind = ShapeKind::Capsule;
    d.radius = radius;
    d.height = height;
    d.direction = 1;
    return d;
}

uint32_t CharacterController::Move(const Vec3& motion) {
    Vec3 before = transform().position();
    if (system_) system_->impl_->Flush();
    if (system_ && rec_) {
        lastFlags_ = system_->impl_->MoveCharacter(rec_, motion);
    } else {
        transform().SetPosition(before + motion);  // out of the physics world nothing blocks it
        lastFlags_ = kCollidedNone;
    }
    float dt = Time::deltaTime();
    velocity_ = dt > 0.0f ? (transform().position() - before) / dt : Vec3(0.0f);
    return lastFlags_;
}

namespace detail {

// Collide and slide: sweep the capsule along what is left of the motion, stop a skin short of
// the first solid surface facing the motion, and go on along that surface.
uint32_t Impl::MoveCharacter(ColliderRec* cr, const Vec3& motion) {
    auto* cc = static_cast<CharacterController*>(cr->collider);
    GameObject* o = cc->gameObject();
    Pose p = WorldPose(o);
    Vec3 toShape = p.rotation * (p.scale * cc->center);
    Vec3 pos = p.position + toShape;
    auto* convex = static_cast<btConvexShape*>(cr->shape.get());
    const int32_t mask = static_cast<int32_t>(~ignore[cr->layer & 31]);
    const float skin = std::max(cc->skinWidth, 0.0f);
    const float ground = std::cos(glm::radians(cc->slopeLimit));
    uint32_t flags = kCollidedNone;
    Vec3 remaining = motion;
    for (int i = 0; i < 4; ++i) {
        float len = glm::length(remaining);
        if (len < 1e-6f) break;
        Vec3 dir = remaining / len;
        SweepCallback cb(*this, mask, false);
        cb.skip = cr->own.get();
        cb.direction = ToBt(dir);
        dw.convexSweepTest(convex, ToXf(pos, p.rotation), ToXf(pos + remaining, p.rotation), cb);
        if (!cb.found) {
            pos += remaining;
            break;
        }
        float travel = std::max(0.0f, cb.best.fraction * len - skin);
        pos += dir * travel;
        Vec3 n = glm::normalize(FromBt(cb.best.normal));
        if (n.y >= ground)
            flags |= kCollidedBelow;
        else if (n.y <= -ground)
            flags |= kCollidedAbove;
        else
            flags |= kCollidedSides;
        remaining -= dir * travel;
        remaining -= n * glm::dot(remaining, n);
    }
    o->transform.SetPosition(pos - toShape);
    // Place the capsule now, so later moves and queries of this frame see it here.
    cr->objPose = WorldPose(o, &cr->chain);
    PlaceCollider(cr);
    return flags;
}

}  // namespace detail
REFLECT(CharacterController) { (void)r; }

}  // namespace engine
