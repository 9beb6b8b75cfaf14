/*
 * Carries colliders into and out of the physics world and describes their shapes to it. Enabling
 * only queues a collider, so the body and bounds lookups flush the queue before they read rec_.
 * Disabling, destroying and the destructor share one removal, each only while system_ is set.
 */
#include "platform/physics/collider.h"

#include <cmath>

#include "platform/core/reflection.h"
#include "platform/core/world.h"
#include "platform/physics/physics_impl.h"

namespace engine {

// Points on a face count as inside: with center 0 and extents 1, (1, 0, 0) is contained.
bool Bounds::Contains(const Vec3& p) const {
    Vec3 d = glm::abs(p - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
}

// Boxes meet when on every axis the centers are no farther apart than the summed extents, so a
// shared face counts: centers 2 apart with extents of 1 give 2 <= 2.
bool Bounds::Intersects(const Bounds& o) const {
    Vec3 d = glm::abs(o.center - center);
    Vec3 e = extents + o.extents;
    return d.x <= e.x && d.y <= e.y && d.z <= e.z;
}

Collider::~Collider() {
    if (system_) system_->impl_->RemoveCollider(this);
}

void Collider::OnEnable() {
    if (auto* s = gameObject()->world()->GetSystem<PhysicsSystem>()) s->impl_->Enqueue(this);
}

void Collider::OnDisable() {
    if (system_) system_->impl_->RemoveCollider(this);
}

void Collider::OnDestroy() {
    if (system_) system_->impl_->RemoveCollider(this);
}

Rigidbody* Collider::attachedRigidbody() const {
    if (system_) system_->impl_->Flush();
    return rec_ && rec_->rigid ? rec_->rigid->rb : nullptr;
}

Bounds Collider::bounds() const {
    if (system_) system_->impl_->Flush();
    if (!rec_ || !rec_->shape) return Bounds{transform().position(), Vec3(0.0f)};
    btTransform xf = rec_->world;
    if (rec_->placement == detail::Placement::Member) {
        // A body's shape is where the body is now, which may be ahead of the last placement.
        const detail::RigidRec* r = rec_->rigid;
        btTransform body = r->body->getWorldTransform();
        // A child index of 0 or more places the shape within the body's compound; a negative one
        // means it sits at the body's own transform.
        xf = rec_->child >= 0 ? body * r->compound->getChildTransform(rec_->child) : body;
    } else if (rec_->own) {
        xf = rec_->own->getWorldTransform();
    }
    btVector3 lo, hi;
    rec_->shape->getAabb(xf, lo, hi);
    Vec3 a = detail::FromBt(lo), b = detail::FromBt(hi);
    return Bounds{(a + b) * 0.5f, (b - a) * 0.5f};
}

Collider::ShapeDesc BoxCollider::shapeDesc() const {
    ShapeDesc d;
    d.kind = ShapeKind::Box;
    d.size = size;
    return d;
}

Collider::ShapeDesc SphereCollider::shapeDesc() const {
    ShapeDesc d;
    d.kind = ShapeKind::Sphere;
    d.radius = radius;
    return d;
}

Collider::ShapeDesc CapsuleCollider::shapeDesc() const {
    ShapeDesc d;
    d.kind = ShapeKind::Capsule;
    d.radius = radius;
    d.height = height;
    d.direction = direction;
    return d;
}

REFLECT(BoxCollider) { (void)r; }
REFLECT(SphereCollider) { (void)r; }
REFLECT(CapsuleCollider) { (void)r; }

}  // namespace engine
