/*
 * Couples a component to its body in the physics world through two pointers: system_, which guards
 * removal and flushing, and rec_, which gives access to the Bullet body. Enabling queues the
 * component, and disabling or destroying it takes it out. Without a record, velocities and
 * placement come from the stored fields and the transform. Forces and move targets are only noted
 * here for the step to use.
 */
#include "platform/physics/rigidbody.h"

#include "platform/core/reflection.h"
#include "platform/core/world.h"
#include "platform/physics/physics_impl.h"

namespace engine {

Rigidbody::~Rigidbody() {
    if (system_) system_->impl_->RemoveRigid(this);
}

void Rigidbody::OnEnable() {
    if (auto* s = gameObject()->world()->GetSystem<PhysicsSystem>()) s->impl_->Enqueue(this);
}

void Rigidbody::OnDisable() {
    if (system_) system_->impl_->RemoveRigid(this);
}

void Rigidbody::OnDestroy() {
    if (system_) system_->impl_->RemoveRigid(this);
}

Vec3 Rigidbody::velocity() const { return rec_ ? detail::FromBt(rec_->body->getLinearVelocity()) : velocity_; }

void Rigidbody::SetVelocity(const Vec3& v) {
    velocity_ = v;
    // A kinematic body takes only the stored copy. Bullet does not wake a sleeping body when its
    // velocity is set, hence the activate call.
    if (rec_ && rec_->dynamic()) {
        rec_->body->setLinearVelocity(detail::ToBt(v));
        rec_->body->activate(true);
    }
}

Vec3 Rigidbody::angularVelocity() const {
    return rec_ ? detail::FromBt(rec_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vec3& w) {
    angularVelocity_ = w;
    if (rec_ && rec_->dynamic()) {
        rec_->body->setAngularVelocity(detail::ToBt(w));
        rec_->body->activate(true);
    }
}

void Rigidbody::AddForce(const Vec3& f, ForceMode mode) {
    // Calls add up within their mode: forces of 3 and 4 along one axis wait as 7. The sums stay
    // apart because mass and step length affect each mode differently.
    switch (mode) {
        case ForceMode::Force: pendingForce_ += f; break;
        case ForceMode::Acceleration: pendingAccel_ += f; break;
        case ForceMode::Impulse: pendingImpulse_ += f; break;
        case ForceMode::VelocityChange: pendingDv_ += f; break;
    }
}

void Rigidbody::AddTorque(const Vec3& t, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force: pendingTorque_ += t; break;
        case ForceMode::Acceleration: pendingAngularAccel_ += t; break;
        case ForceMode::Impulse: pendingAngularImpulse_ += t; break;
        case ForceMode::VelocityChange: pendingDw_ += t; break;
    }
}

void Rigidbody::MovePosition(const Vec3& p) {
    // A body still queued has no record either, so its transform moves at once. Otherwise the last
    // target set before the step wins.
    if (!rec_) {
        transform().SetPosition(p);
        return;
    }
    moveTarget_ = p;
    hasMoveTarget_ = true;
}

void Rigidbody::MoveRotation(const Quat& q) {
    if (!rec_) {
        transform().SetRotation(q);
        return;
    }
    rotateTarget_ = q;
    hasRotateTarget_ = true;
}

Vec3 Rigidbody::position() const {
    // Flush comes before the rec_ test because a query may put a queued body in.
    if (system_) system_->impl_->Flush();
    if (!rec_) return transform().position();
    // Undoes the body's offset from its object: with an unrotated offset of (0,1,0), a body at
    // (0,5,0) gives (0,4,0).
    btTransform xf = rec_->body->getWorldTransform() * rec_->offset.inverse();
    return detail::FromBt(xf.getOrigin());
}

Quat Rigidbody::rotation() const {
    if (system_) system_->impl_->Flush();
    if (!rec_) return transform().rotation();
    btTransform xf = rec_->body->getWorldTransform() * rec_->offset.inverse();
    return detail::FromBt(xf.getRotation());
}

bool Rigidbody::IsSleeping() const { return rec_ && !rec_->kinematic && !rec_->body->isActive(); }

void Rigidbody::WakeUp() {
    if (rec_) rec_->body->activate(true);
}

REFLECT(Rigidbody) { (void)r; }

}  // namespace engine
