/*
 * A component that leaves path finding and movement to its world's NavigationSystem. Enabling
 * registers it there and disabling takes it out; in between, calls go through system_. While that
 * is null, commands do nothing or return false and queries give neutral values.
 */
#include "platform/nav/nav_mesh_agent.h"

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/core/world.h"
#include "platform/nav/navigation_system.h"

namespace engine {

void NavMeshAgent::OnEnable() { NavigationSystem::Of(*gameObject()->world())->Register(*this); }

void NavMeshAgent::OnDisable() {
    if (system_) system_->Unregister(*this);
}

bool NavMeshAgent::SetDestination(const Vec3& target) { return system_ && system_->SetDestination(*this, target); }

void NavMeshAgent::ResetPath() {
    if (system_) system_->ResetPath(*this);
}

bool NavMeshAgent::Warp(const Vec3& position) {
    if (!system_) return false;
    // The transform sits baseOffset above the mesh point: warping to y = 0 with an offset of 0.5
    // puts it at 0.5. It moves even when the result is false.
    transform().SetPosition(position + Vec3(0, baseOffset, 0));
    system_->Place(*this, transform().position(), false);
    return crowdIndex_ >= 0;
}

Vec3 NavMeshAgent::destination() const {
    if (hasDestination_) return destination_;
    // With no destination set, this is the agent's own position with the offset taken off again.
    return transform().position() - Vec3(0, baseOffset, 0);
}

bool NavMeshAgent::hasPath() const { return system_ && system_->HasPath(*this); }
bool NavMeshAgent::pathPending() const { return system_ && system_->PathPending(*this); }

NavMeshPathStatus NavMeshAgent::pathStatus() const {
    // Invalid wins over partial. With neither flag set the answer is PathComplete, so hasPath()
    // must tell whether there is a path.
    if (invalid_) return NavMeshPathStatus::PathInvalid;
    return partial_ ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
}

float NavMeshAgent::remainingDistance() const { return system_ ? system_->RemainingDistance(*this) : 0.0f; }
Vec3 NavMeshAgent::velocity() const { return system_ ? system_->Velocity(*this) : Vec3(0.0f); }

bool NavMeshAgent::isOnNavMesh() const {
    if (!system_) return false;
    // Catch up with a transform moved by code since the last frame, so an agent created and
    // placed this frame already knows whether it stands on the mesh.
    system_->Sync(const_cast<NavMeshAgent&>(*this));
    return crowdIndex_ >= 0;
}

REFLECT(NavMeshAgent) { (void)r; }

}  // namespace engine
