// A mover over the navigation mesh. When enabled it is placed on the nearest point of the
// mesh; if there is none close by (see NavigationSystem::placementExtents) it stays where it
// is and reports isOnNavMesh() false, so game code can remove it. The world's
// NavigationSystem moves it after Update each frame and writes its transform back: the
// position plus baseOffset, and a turn towards its velocity. Moving the transform from code
// re-places the agent there, keeping its destination.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/nav/nav_mesh.h"

namespace engine {

class NavigationSystem;

class NavMeshAgent : public Component {
    COMPONENT(NavMeshAgent)
public:
    float speed = 3.5f;             // top speed, m/s
    float angularSpeed = 120.0f;    // fastest turn, degrees/s
    float acceleration = 8.0f;      // m/s²
    float stoppingDistance = 0.0f;  // stops this close to the destination
    float baseOffset = 0.0f;        // the transform sits this far above the mesh
    float radius = 0.5f;
    float height = 2.0f;
    bool updateRotation = true;  // turn the transform towards the velocity
    bool isStopped = false;      // brakes to a halt but keeps the path
    int areaMask = NavMesh::AllAreas;

    // Asks for a path to the point of the mesh nearest `target`. False when the agent is off
    // the mesh or no mesh lies near `target`; the path itself is planned after Update.
    bool SetDestination(const Vec3& target);
    // Drops the destination; the agent brakes to a halt.
    void ResetPath();
    // Moves the agent to the mesh point nearest `position` at once, dropping its path.
    bool Warp(const Vec3& position);

    Vec3 destination() const;  // on the mesh; the agent's position when it has none
    bool hasPath() const;
    bool pathPending() const;
    NavMeshPathStatus pathStatus() const;
    // Along the path to the destination; 0 with no destination.
    float remainingDistance() const;
    Vec3 velocity() const;
    bool isOnNavMesh() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationSystem;

    NavigationSystem* system_ = nullptr;
    int slot_ = -1;                  // in the system's agent list
    int crowdIndex_ = -1;            // -1 while off the mesh
    uint64_t placedGeneration_ = 0;  // mesh the placement was tried on
    Vec3 placedAt_{0.0f};            // transform position after the last placement or move

    bool hasDestination_ = false;
    Vec3 requested_{0.0f};    // as given to SetDestination
    Vec3 destination_{0.0f};  // snapped to the mesh
    unsigned destinationRef_ = 0;
    Vec3 plannedFor_{0.0f};  // destination of the last full plan
    Vec3 pathEnd_{0.0f};     // where the current path ends (short of the destination when partial)
    bool planQueued_ = false;
    bool arrived_ = false;
    bool partial_ = false;
    bool invalid_ = false;  // the last plan found no path

    int band_ = -1;   // avoidance band the crowd knows
    int filter_ = 0;  // the crowd's filter for areaMask
    // What the crowd was last told, to update it only on a change.
    float appliedSpeed_ = -1.0f, appliedAcceleration_ = -1.0f, appliedRadius_ = -1.0f, appliedHeight_ = -1.0f;
    int appliedMask_ = 0;
};

}  // namespace engine
