// The navigation of one world: the loaded mesh, its queries, and one crowd that moves every
// NavMeshAgent. After Update each frame it plans the paths agents asked for (within a budget
// of search steps, oldest request first), steps the crowd by the frame's game time (nothing
// moves at time scale 0) and writes the agents' transforms back.
//
// Avoidance costs most in a crowd, so it is spent where the player looks: agents within
// nearDistance of the focus avoid each other with the full velocity search, those within
// farDistance with a coarse one and a shorter neighbour range, those beyond only keep apart,
// and take turns: half of them move with the crowd each step while the other half coast.
// With no focus set, every agent gets the full search.
//
// One mesh is loaded at a time: the NavMeshSurface enabled last. When it is disabled, the
// surface enabled before it (if still enabled) takes over. Loading a mesh re-places every
// agent on it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/system.h"
#include "platform/core/transform.h"
#include "platform/nav/nav_bake.h"
#include "platform/nav/nav_mesh.h"

namespace engine {

class GameObject;
class NavMeshAgent;
class NavMeshSurface;
class World;

class NavigationSystem : public System {
public:
    explicit NavigationSystem(World& world);
    ~NavigationSystem() override;

    // The world's navigation, added to it when missing.
    static NavigationSystem* Of(World& world);
    // The current world's navigation, or null.
    static NavigationSystem* Current();

    // ---- avoidance detail by distance from the focus
    void SetFocus(GameObject* object);  // followed while it lives
    void SetFocus(const Vec3& point);
    void ClearFocus();
    float nearDistance = 15.0f;
    float farDistance = 40.0f;
    int maxNearAgents = 24;  // at most this many get the full search (negative: no cap)
    int maxMidAgents = 64;   // and this many more the coarse one

    // ---- tuning
    // Search steps spent on path plans per frame; the rest wait for the next frame.
    int pathStepsPerFrame = 4096;
    // How far from the mesh an agent or a path end may be and still be put on it.
    Vec3 placementExtents{1.0f, 2.0f, 1.0f};
    // How far from the mesh a destination may be.
    Vec3 destinationExtents{3.0f, 6.0f, 3.0f};

    // ---- the loaded mesh
    bool hasMesh() const;
    std::shared_ptr<const NavMeshData> meshData() const;
    uint64_t meshGeneration() const { return generation_; }
    int agentCount() const { return static_cast<int>(agents_.size()); }
    int onMeshAgentCount() const;

    // Called by surfaces.
    void AddSurface(NavMeshSurface* surface, std::shared_ptr<const NavMeshData> data);
    void RemoveSurface(NavMeshSurface* surface);

    // ---- queries (NavMesh forwards here)
    bool SamplePosition(const Vec3& source, NavMeshHit& hit, float maxDistance, int areaMask);
    bool CalculatePath(const Vec3& source, const Vec3& target, int areaMask, NavMeshPath& path);
    bool Raycast(const Vec3& source, const Vec3& target, NavMeshHit& hit, int areaMask);
    NavMeshTriangulation CalculateTriangulation() const;

    void AfterUpdate() override;

private:
    friend class NavMeshAgent;
    struct Runtime;

    // agents
    void Register(NavMeshAgent& a);
    void Unregister(NavMeshAgent& a);
    void Sync(NavMeshAgent& a);  // re-places an agent whose transform moved or whose mesh changed
    void Place(NavMeshAgent& a, const Vec3& transformPosition, bool keepDestination);
    void RemoveFromCrowd(NavMeshAgent& a);
    bool SetDestination(NavMeshAgent& a, const Vec3& target);
    void ResetPath(NavMeshAgent& a);
    void Retarget(NavMeshAgent& a);
    void Enqueue(NavMeshAgent& a);
    void Dequeue(NavMeshAgent& a);
    void RunPlanner();
    float SpeedFor(const NavMeshAgent& a) const;
    void ApplyParams(NavMeshAgent& a, int band);
    bool Focus(Vec3& out) const;
    int BandOf(const Vec3& p, bool haveFocus, const Vec3& focus) const;
    void AssignBands(bool haveFocus, const Vec3& focus);
    void StepCrowd(float step);
    void WriteBack(NavMeshAgent& a, float dt);
    float RemainingDistance(const NavMeshAgent& a) const;
    Vec3 Velocity(const NavMeshAgent& a) const;
    bool PathPending(const NavMeshAgent& a) const;
    bool HasPath(const NavMeshAgent& a) const;

    void LoadMesh(std::shared_ptr<const NavMeshData> data);
    bool EnsureCrowd(float radius);
    void RebuildCrowd(int capacity, float maxRadius);

    World& world_;
    std::unique_ptr<Runtime> rt_;
    uint64_t generation_ = 0;
    std::vector<std::pair<NavMeshSurface*, std::shared_ptr<const NavMeshData>>> surfaces_;
    std::vector<NavMeshAgent*> agents_;
    std::vector<struct BandRank> bandScratch_;  // this frame's bands, by agent
    std::vector<int> resting_;                  // far agents sitting out this crowd step
    uint32_t crowdSteps_ = 0;
    Handle<GameObject> focusObject_;
    Vec3 focusPoint_{0.0f};
    bool hasFocusPoint_ = false;
};

}  // namespace engine
