/*
 * Walks a world's agents over a baked mesh with Detour's crowd and answers mesh queries. Each
 * frame AfterUpdate re-places agents moved by code, sorts them into avoidance bands, advances the
 * path planner within a step budget, steps the crowd and writes the results to the transforms.
 * Paths are planned here, one at a time, and put straight into the crowd agent's corridor. Runtime
 * holds what depends on the mesh, and LoadMesh replaces it whole. An agent's crowdIndex_ is valid
 * only for the current crowd, so it must be reset whenever the crowd is freed.
 */
#include "platform/nav/navigation_system.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathQueue.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <deque>
#include <limits>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_surface.h"

namespace engine {
namespace {

constexpr int kQueryNodes = 2048;
constexpr int kPlanNodes = 4096;
constexpr int kMaxPlanPolys = 250;  // the crowd's corridors hold 256
constexpr int kMaxQueryPolys = 1024;
constexpr int kMaxCorners = 256;
constexpr int kFirstCrowdCapacity = 128;
constexpr float kArriveEpsilon = 0.05f;  // "at the destination" with no stopping distance
constexpr float kMaxCrowdStep = 0.1f;    // longer frames are stepped in parts
constexpr int kMaxCrowdSteps = 4;
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kTwoPi = 6.28318530717958647692f;

// The order matters: AssignBands moves an agent outwards by adding one, and kNear and kMid are
// also the crowd's avoidance parameter slots filled in RebuildCrowd.
enum Band { kNear = 0, kMid = 1, kFar = 2 };
}  // namespace

// One agent on the mesh as AssignBands ranked it; distance is 0 when there is no focus. StepCrowd
// reads the same list later in the frame, so crowdIndex has to match the current crowd.
struct BandRank {
    float distance;
    NavMeshAgent* agent;
    int band;
    int crowdIndex;
};

namespace {

// Detour takes points as three floats in a row. The pointer leads into v itself, so it must not
// outlive it.
const float* F(const Vec3& v) { return &v.x; }
Vec3 V(const float* f) { return Vec3(f[0], f[1], f[2]); }

// Distance on the ground plane, height left out: (0, 0, 0) and (3, 10, 4) are 5 apart.
float Dist2D(const Vec3& a, const Vec3& b) {
    float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Detour's polygon flags are 16 bits wide, so higher bits of an area mask have no effect.
unsigned short IncludeFlags(int areaMask) { return static_cast<unsigned short>(areaMask & 0xffff); }

// A polygon passes when it shares at least one flag with the mask, so a mask of 0 lets nothing
// through.
dtQueryFilter MakeFilter(int areaMask) {
    dtQueryFilter f;
    f.setIncludeFlags(IncludeFlags(areaMask));
    f.setExcludeFlags(0);
    return f;
}

}  // namespace

// The loaded mesh and everything built on it; replaced whole when another mesh loads.
struct NavigationSystem::Runtime {
    std::shared_ptr<const NavMeshData> data;
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;      // one-off queries
    // Kept apart from `query` because a sliced search leaves its state in the query object between
    // calls; another search on the same object would overwrite it.
    dtNavMeshQuery* planQuery = nullptr;  // the path plan in progress (sliced over frames)
    dtCrowd* crowd = nullptr;
    int crowdCapacity = 0;
    float crowdRadius = 0.0f;
    // Sized to crowdCapacity, with null in the free slots.
    std::vector<NavMeshAgent*> owners;  // by crowd index

    // Area masks in use by agents; the crowd has one filter per entry.
    std::array<dtQueryFilter, DT_CROWD_MAX_QUERY_FILTER_TYPE> filters;
    std::array<int, DT_CROWD_MAX_QUERY_FILTER_TYPE> filterMasks{};
    // Slot 0 is taken from the start by the all-areas filter, which is also the fallback when the
    // slots run out.
    int filterCount = 1;

    std::deque<NavMeshAgent*> queue;  // agents waiting for a plan, oldest first
    // The agent whose search planQuery holds, or null. It is not in the queue at the same time.
    NavMeshAgent* planning = nullptr;
    // The destination the running search was started for, compared at the end to notice one that
    // changed meanwhile.
    Vec3 planTarget{0.0f};

    // The last destination snapped: chasers all ask for the same point in a frame.
    Vec3 memoPoint{kInf};
    int memoMask = 0;
    dtPolyRef memoRef = 0;
    Vec3 memoPos{0.0f};

    Runtime() {
        filters[0] = MakeFilter(NavMesh::AllAreas);
        filterMasks[0] = NavMesh::AllAreas;
    }
    // The crowd and the queries point into the mesh, so the mesh goes last. Detour's free
    // functions accept null, which is what a load that failed half-way leaves here.
    ~Runtime() {
        dtFreeCrowd(crowd);
        dtFreeNavMeshQuery(planQuery);
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }

    // Finds or adds the filter slot for a mask, comparing only the bits that count: 0x10001 and
    // 0x1 share a slot. Slots are not given back while this mesh is loaded.
    int FilterFor(int mask) {
        for (int i = 0; i < filterCount; ++i)
            if (IncludeFlags(filterMasks[i]) == IncludeFlags(mask)) return i;
        if (filterCount == DT_CROWD_MAX_QUERY_FILTER_TYPE) {
            Log("Navigation: more than 16 different agent area masks; extra ones walk all areas.");
            return 0;
        }
        int i = filterCount++;
        filterMasks[i] = mask;
        filters[i] = MakeFilter(mask);
        // Without a crowd yet there is nothing to update; RebuildCrowd copies the filters in when
        // it makes one.
        if (crowd) *crowd->getEditableFilter(i) = filters[i];
        return i;
    }

    // Clamps a search box around `p` to the mesh, so a huge distance stays a bounded search.
    Vec3 Clamp(const Vec3& p, const Vec3& ext) const {
        Vec3 out;
        for (int k = 0; k < 3; ++k) {
            // The farther mesh bound plus 1 still covers the whole mesh on this axis. With p at 3
            // and bounds 0 to 10, reach is max(3, 7) + 1 = 8, so an extent of 1000 becomes 8.
            float reach = std::max(std::abs(p[k] - data->boundsMin[k]), std::abs(p[k] - data->boundsMax[k])) + 1.0f;
            out[k] = std::min(ext[k], reach);
        }
        return out;
    }

    // Finds the mesh point nearest p inside the box. Detour reports success with a zero ref when
    // the box holds no polygon, hence the second test. On failure ref is 0 and out is untouched;
    // SetDestination relies on that zero.
    bool Snap(const Vec3& p, const Vec3& ext, const dtQueryFilter& filter, dtPolyRef& ref, Vec3& out) const {
        ref = 0;
        if (!Finite(p)) return false;
        Vec3 e = Clamp(p, ext);
        float nearest[3];
        if (dtStatusFailed(query->findNearestPoly(F(p), F(e), &filter, &ref, nearest)) || !ref) return false;
        out = V(nearest);
        return true;
    }

    // Callers turn the area number into a mask bit: area 3 gives 1 << 3 = 8. A ref the mesh does
    // not know counts as area 0.
    int AreaOf(dtPolyRef ref) const {
        const dtMeshTile* tile = nullptr;
        const dtPoly* poly = nullptr;
        if (dtStatusFailed(mesh->getTileAndPolyByRef(ref, &tile, &poly))) return 0;
        return poly->getArea();
    }
};

// ---------------------------------------------------------------- set-up

NavigationSystem::NavigationSystem(World& world) : world_(world) {}

// Agents may outlive the system, so their pointer to it and their places in its lists are cleared.
NavigationSystem::~NavigationSystem() {
    for (NavMeshAgent* a : agents_) {
        a->system_ = nullptr;
        a->crowdIndex_ = -1;
        a->slot_ = -1;
        a->planQueued_ = false;
    }
}

// Creates the system on first use, while Current only looks it up and returns null when there is
// no world or no system in it.
NavigationSystem* NavigationSystem::Of(World& world) {
    if (auto* s = world.GetSystem<NavigationSystem>()) return s;
    return world.AddSystem<NavigationSystem>(world);
}

NavigationSystem* NavigationSystem::Current() {
    return World::HasCurrent() ? World::Current().GetSystem<NavigationSystem>() : nullptr;
}

// Following an object and a fixed point exclude each other, so each SetFocus drops what the other
// one set.
void NavigationSystem::SetFocus(GameObject* object) {
    focusObject_ = Handle<GameObject>(object);
    hasFocusPoint_ = false;
}

void NavigationSystem::SetFocus(const Vec3& point) {
    focusObject_.reset();
    focusPoint_ = point;
    hasFocusPoint_ = true;
}

void NavigationSystem::ClearFocus() {
    focusObject_.reset();
    hasFocusPoint_ = false;
}

bool NavigationSystem::hasMesh() const { return rt_ != nullptr; }

// Surfaces stand in the order they were added, and the last one decides the mesh. This can be
// non-null while hasMesh() is false, when that mesh was empty or failed to load.
std::shared_ptr<const NavMeshData> NavigationSystem::meshData() const {
    return surfaces_.empty() ? nullptr : surfaces_.back().second;
}

int NavigationSystem::onMeshAgentCount() const {
    int n = 0;
    for (const NavMeshAgent* a : agents_) n += a->crowdIndex_ >= 0;
    return n;
}

// ---------------------------------------------------------------- surfaces and meshes

void NavigationSystem::AddSurface(NavMeshSurface* surface, std::shared_ptr<const NavMeshData> data) {
    auto before = meshData();
    // A surface already listed moves to the end and so becomes the one in use.
    std::erase_if(surfaces_, [&](const auto& e) { return e.first == surface; });
    surfaces_.emplace_back(surface, std::move(data));
    // Adding the same mesh again does not reload it and disturb the agents, unless nothing is
    // loaded yet.
    if (meshData() != before || !rt_) LoadMesh(meshData());
}

void NavigationSystem::RemoveSurface(NavMeshSurface* surface) {
    auto before = meshData();
    std::erase_if(surfaces_, [&](const auto& e) { return e.first == surface; });
    // With A and then B listed, removing B goes back to A's mesh, while removing A changes
    // nothing. Removing the last surface loads null, which leaves the world without a mesh.
    if (meshData() != before) LoadMesh(meshData());
}

void NavigationSystem::LoadMesh(std::shared_ptr<const NavMeshData> data) {
    // These values belong to the runtime freed below. Left in place, a stale index would make
    // RemoveFromCrowd take some other agent out of the next crowd.
    for (NavMeshAgent* a : agents_) {
        a->crowdIndex_ = -1;
        a->planQueued_ = false;
        a->band_ = -1;
    }
    rt_.reset();
    ++generation_;

    if (data && data->ok() && !data->empty()) {
        auto rt = std::make_unique<Runtime>();
        rt->data = data;
        dtNavMeshParams params{};
        dtVcopy(params.orig, F(data->origin));
        params.tileWidth = data->tileWorldSize;
        params.tileHeight = data->tileWorldSize;
        params.maxTiles = data->tilesX * data->tilesZ;
        params.maxPolys = data->maxPolysPerTile;
        rt->mesh = dtAllocNavMesh();
        bool ok = rt->mesh && dtStatusSucceed(rt->mesh->init(&params));
        // Detour links tiles by writing into their data, so each world loads its own copy.
        for (size_t i = 0; ok && i < data->tiles.size(); ++i) {
            const auto& tile = data->tiles[i];
            auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.size()), DT_ALLOC_PERM));
            if (!copy) {
                ok = false;
                break;
            }
            std::memcpy(copy, tile.data(), tile.size());
            // With DT_TILE_FREE_DATA the mesh owns the copy once addTile succeeds. On failure it
            // is still ours and has to be freed here.
            if (dtStatusFailed(rt->mesh->addTile(copy, static_cast<int>(tile.size()), DT_TILE_FREE_DATA, 0, nullptr))) {
                dtFree(copy);
                ok = false;
            }
        }
        rt->query = dtAllocNavMeshQuery();
        rt->planQuery = dtAllocNavMeshQuery();
        ok = ok && rt->query && rt->planQuery && dtStatusSucceed(rt->query->init(rt->mesh, kQueryNodes)) &&
             dtStatusSucceed(rt->planQuery->init(rt->mesh, kPlanNodes));
        // rt_ is set only when every part came up. Otherwise rt goes out of scope and its
        // destructor frees what was made so far.
        if (ok)
            rt_ = std::move(rt);
        else
            Log("Navigation: the baked mesh could not be loaded.");
    }

    for (NavMeshAgent* a : agents_) {
        // With no mesh loaded the destination stays as requested, to be looked up again when a
        // mesh arrives.
        if (a->hasDestination_ && rt_) {
            // Destinations point into the old mesh: find them again on this one.
            Vec3 pos;
            dtPolyRef ref = 0;
            // Filter 0, because a->filter_ is still a slot number from the old runtime; Place
            // below assigns the new one.
            if (rt_->Snap(a->requested_, destinationExtents, rt_->filters[0], ref, pos)) {
                a->destination_ = pos;
                a->destinationRef_ = ref;
            } else {
                a->hasDestination_ = false;
            }
        }
        Place(*a, a->transform().position(), true);
    }
}

// Makes the crowd when the first agent needs it and rebuilds it for a wider one; the radius never
// shrinks. A first agent of radius 0.3 gets a crowd of 128 slots and radius 0.5. False means there
// is no crowd to join.
bool NavigationSystem::EnsureCrowd(float radius) {
    if (!rt_) return false;
    if (!rt_->crowd || radius > rt_->crowdRadius)
        RebuildCrowd(std::max(rt_->crowdCapacity, kFirstCrowdCapacity), std::max({radius, rt_->crowdRadius, 0.5f}));
    return rt_->crowd != nullptr;
}

// Frees the crowd and makes a new one with room for `capacity` agents. Every crowd index changes
// and every dtCrowdAgent pointer dangles, so callers must fetch both again. If the new crowd
// cannot be made, rt_->crowd is null and its agents are off the mesh.
void NavigationSystem::RebuildCrowd(int capacity, float maxRadius) {
    Runtime& rt = *rt_;
    // The agents in the old crowd, to move them over where they stand.
    std::vector<std::pair<NavMeshAgent*, Vec3>> moving;
    if (rt.crowd)
        for (size_t i = 0; i < rt.owners.size(); ++i)
            if (NavMeshAgent* a = rt.owners[i])
                moving.emplace_back(a, V(rt.crowd->getAgent(static_cast<int>(i))->npos));
    if (rt.planning) {  // its search used the old crowd's view of the agent: start it again
        rt.queue.push_front(rt.planning);
        rt.planning->planQueued_ = true;
        rt.planning = nullptr;
    }
    dtFreeCrowd(rt.crowd);
    rt.crowd = dtAllocCrowd();
    if (!rt.crowd || !rt.crowd->init(capacity, maxRadius, rt.mesh)) {
        dtFreeCrowd(rt.crowd);
        rt.crowd = nullptr;
        Log("Navigation: could not make a crowd of " + std::to_string(capacity) + " agents.");
        for (auto& [a, pos] : moving) a->crowdIndex_ = -1;
        rt.owners.clear();
        return;
    }
    rt.crowdCapacity = capacity;
    rt.crowdRadius = maxRadius;
    rt.owners.assign(capacity, nullptr);
    // A new crowd starts with Detour's default filters, so the slots handed out so far are copied
    // in under the same numbers.
    for (int i = 0; i < rt.filterCount; ++i) *rt.crowd->getEditableFilter(i) = rt.filters[i];

    // Near: the full adaptive velocity search. Mid: a coarse one.
    dtObstacleAvoidanceParams p = *rt.crowd->getObstacleAvoidanceParams(0);
    p.velBias = 0.5f;
    p.adaptiveDivs = 7;
    p.adaptiveRings = 2;
    p.adaptiveDepth = 3;
    rt.crowd->setObstacleAvoidanceParams(kNear, &p);
    p.adaptiveDivs = 5;
    p.adaptiveRings = 1;
    p.adaptiveDepth = 1;
    rt.crowd->setObstacleAvoidanceParams(kMid, &p);

    for (auto& [a, pos] : moving) {
        // Must come before Place, which first removes the agent from its crowd slot: the old index
        // may already belong to another agent in the new crowd.
        a->crowdIndex_ = -1;
        a->band_ = -1;
        // Place expects a transform position and takes baseOffset off again.
        Place(*a, pos + Vec3(0, a->baseOffset, 0), true);
    }
}

// ---------------------------------------------------------------- agents

void NavigationSystem::Register(NavMeshAgent& a) {
    a.system_ = this;
    a.slot_ = static_cast<int>(agents_.size());
    agents_.push_back(&a);
    a.hasDestination_ = false;
    a.arrived_ = a.partial_ = a.invalid_ = false;
    Place(a, a.transform().position(), false);
}

void NavigationSystem::Unregister(NavMeshAgent& a) {
    // Both must run before the agent leaves, or owners, the queue or `planning` would keep a
    // pointer to it.
    RemoveFromCrowd(a);
    Dequeue(a);
    if (a.slot_ >= 0 && a.slot_ < static_cast<int>(agents_.size()) && agents_[a.slot_] == &a) {
        // The last agent fills the gap, so removal needs no shifting but changes the order. From
        // A, B, C, D, removing B puts D in slot 1. If the agent is itself the last, it is copied
        // onto itself and popped.
        agents_[a.slot_] = agents_.back();
        agents_[a.slot_]->slot_ = a.slot_;
        agents_.pop_back();
    }
    a.slot_ = -1;
    a.system_ = nullptr;
    a.hasDestination_ = false;
}

void NavigationSystem::RemoveFromCrowd(NavMeshAgent& a) {
    if (a.crowdIndex_ >= 0 && rt_ && rt_->crowd) {
        rt_->crowd->removeAgent(a.crowdIndex_);
        rt_->owners[a.crowdIndex_] = nullptr;
    }
    a.crowdIndex_ = -1;
    // No band matches -1, so the next ApplyParams sends everything again.
    a.band_ = -1;
}

void NavigationSystem::Sync(NavMeshAgent& a) {
    // An agent that found no mesh nearby is tried once per generation, then left alone until its
    // transform moves.
    if (a.placedGeneration_ != generation_) {
        Place(a, a.transform().position(), true);
        return;
    }
    Vec3 p = a.transform().position();
    Vec3 d = p - a.placedAt_;
    // Compares squared lengths, so the threshold is 1 mm. WriteBack keeps placedAt_ up to date, so
    // the system's own moves do not count.
    if (glm::dot(d, d) > 1e-6f) Place(a, p, true);  // moved by code
}

// Takes the agent out of its old slot, snaps it to the mesh, adds it to the crowd, moves the
// transform there and asks for a plan if a destination was kept. Each early return leaves
// crowdIndex_ at -1, which the rest of the code reads as off the mesh.
void NavigationSystem::Place(NavMeshAgent& a, const Vec3& transformPosition, bool keepDestination) {
    RemoveFromCrowd(a);
    Dequeue(a);
    // Noted before the early returns, so that a failed placement is not repeated by Sync every
    // frame.
    a.placedGeneration_ = generation_;
    a.placedAt_ = transformPosition;
    if (!keepDestination) a.hasDestination_ = false;
    a.arrived_ = a.partial_ = a.invalid_ = false;
    if (!rt_) return;

    a.filter_ = rt_->FilterFor(a.areaMask);
    a.appliedMask_ = a.areaMask;
    // The mesh is searched from the agent's feet. With baseOffset 1 and the transform at height
    // 1.2 the feet are at 0.2; if they snap to 0, the transform ends up at 1.0.
    Vec3 feet = transformPosition - Vec3(0, a.baseOffset, 0);
    dtPolyRef ref = 0;
    Vec3 onMesh;
    if (!rt_->Snap(feet, placementExtents, rt_->filters[a.filter_], ref, onMesh)) {
        a.hasDestination_ = false;  // off the mesh: nowhere to go from here
        return;
    }
    if (!EnsureCrowd(a.radius)) return;

    Vec3 focus;
    bool haveFocus = Focus(focus);
    int band = BandOf(onMesh, haveFocus, focus);

    dtCrowdAgentParams params{};
    params.radius = a.radius;
    params.height = a.height;
    params.maxAcceleration = a.acceleration;
    params.maxSpeed = a.isStopped ? 0.0f : a.speed;
    params.pathOptimizationRange = a.radius * 30.0f;
    params.queryFilterType = static_cast<unsigned char>(a.filter_);
    params.userData = &a;
    int idx = -1;
    // addAgent returns -1 when the crowd is full. It is then rebuilt at twice the size, 128
    // becoming 256, and tried once more. onMesh and ref stay good because the mesh itself does not
    // change.
    for (int attempt = 0; attempt < 2 && idx < 0; ++attempt) {
        idx = rt_->crowd->addAgent(F(onMesh), &params);
        if (idx < 0 && attempt == 0) RebuildCrowd(rt_->crowdCapacity * 2, rt_->crowdRadius);
        // The rebuild can fail and leave no crowd at all.
        if (!rt_->crowd) return;
    }
    if (idx < 0) return;
    a.crowdIndex_ = idx;
    rt_->owners[idx] = &a;
    // Makes ApplyParams send the full set: addAgent was given no update flags, avoidance type or
    // query range.
    a.band_ = -1;
    ApplyParams(a, band);

    a.transform().SetPosition(onMesh + Vec3(0, a.baseOffset, 0));
    // Read back from the transform, so that any rounding in setting it is not taken for a move by
    // code.
    a.placedAt_ = a.transform().position();
    if (a.hasDestination_) Enqueue(a);
}

// The object comes first. Once it is gone there is no focus, since following it cleared
// hasFocusPoint_.
bool NavigationSystem::Focus(Vec3& out) const {
    if (GameObject* f = focusObject_.get()) {
        out = f->transform.position();
        return true;
    }
    out = focusPoint_;
    return hasFocusPoint_;
}

// Both limits are inclusive. Without a focus everyone gets the full search.
int NavigationSystem::BandOf(const Vec3& p, bool haveFocus, const Vec3& focus) const {
    if (!haveFocus) return kNear;
    float d = Dist2D(p, focus);
    return d <= nearDistance ? kNear : d <= farDistance ? kMid : kFar;
}

// Bands by distance from the focus, and by count: only the nearest maxNearAgents get the
// full search and the next maxMidAgents the coarse one, so a crowd pressing round the player
// costs no more than a small one.
void NavigationSystem::AssignBands(bool haveFocus, const Vec3& focus) {
    bandScratch_.clear();
    for (NavMeshAgent* a : agents_) {
        if (a->crowdIndex_ < 0) continue;
        Vec3 p = V(rt_->crowd->getAgent(a->crowdIndex_)->npos);
        float d = haveFocus ? Dist2D(p, focus) : 0.0f;
        bandScratch_.push_back({d, a, BandOf(p, haveFocus, focus), a->crowdIndex_});
    }
    // Moves the agents beyond `limit` one band outwards; a negative limit means no cap. The cut is
    // the distance at rank `limit`, and only agents strictly nearer stay. With limit 2 and
    // distances 5, 1 and 3 the cut is 5, so 1 and 3 stay. Ties at the cut all move out: 1, 4, 4, 9
    // keeps only the 1.
    auto cap = [&](int band, int limit) {
        size_t count = 0;
        for (const auto& r : bandScratch_) count += r.band == band;
        if (limit < 0 || count <= static_cast<size_t>(limit)) return;
        std::vector<float> ds;
        ds.reserve(count);
        for (const auto& r : bandScratch_)
            if (r.band == band) ds.push_back(r.distance);
        std::nth_element(ds.begin(), ds.begin() + limit, ds.end());
        const float cut = ds[static_cast<size_t>(limit)];
        size_t kept = 0;
        for (auto& r : bandScratch_) {
            if (r.band != band) continue;
            if (r.distance < cut && kept < static_cast<size_t>(limit)) {
                ++kept;
            } else {
                r.band = band + 1;
            }
        }
    };
    // Near goes first, so agents pushed out of it count towards the mid limit. Without a focus all
    // distances are 0, and a cap would push out everyone through the tie rule.
    if (haveFocus) {
        cap(kNear, maxNearAgents);
        cap(kMid, maxMidAgents);
    }
    const dtCrowd* crowd = rt_->crowd;
    for (const auto& r : bandScratch_) ApplyParams(*r.agent, r.band);
    if (rt_->crowd != crowd)  // rebuilt for a wider agent: everyone has a new index
        for (auto& r : bandScratch_) r.crowdIndex = r.agent->crowdIndex_;
}

// The top speed the crowd may use now: none while stopped, and near the end of the path no
// more than lets the agent brake to a halt at its stopping distance.
float NavigationSystem::SpeedFor(const NavMeshAgent& a) const {
    if (a.isStopped) return 0.0f;
    float speed = std::max(a.speed, 0.0f);
    if (!a.hasDestination_ || a.arrived_ || a.stoppingDistance <= 0.0f || a.acceleration <= 0.0f) return speed;
    const dtCrowdAgent* ag = rt_->crowd->getAgent(a.crowdIndex_);
    // The braking distance is known only when the crowd's last corner is the end of the path;
    // farther away the agent goes at full speed.
    if (ag->targetState != DT_CROWDAGENT_TARGET_VALID || ag->ncorners == 0 ||
        !(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END))
        return speed;
    float left = RemainingDistance(a) - a.stoppingDistance;
    if (left <= 0.0f) return 0.0f;
    // Braking from v takes v² / 2a; quantised so the crowd is not told of every small change.
    float cap = std::sqrt(2.0f * a.acceleration * left);
    return cap >= speed ? speed : std::ceil(cap * 8.0f) / 8.0f;
}

void NavigationSystem::ApplyParams(NavMeshAgent& a, int band) {
    // SpeedFor reads the agent's crowd slot, so an agent without one gets the plain value.
    float speed = a.crowdIndex_ >= 0 ? SpeedFor(a) : (a.isStopped ? 0.0f : a.speed);
    if (a.areaMask != a.appliedMask_) {
        a.filter_ = rt_->FilterFor(a.areaMask);
        a.appliedMask_ = a.areaMask;
        // The filter is not among the values compared below, so a changed mask has to force the
        // update this way.
        a.band_ = -1;
    }
    if (band == a.band_ && speed == a.appliedSpeed_ && a.acceleration == a.appliedAcceleration_ &&
        a.radius == a.appliedRadius_ && a.height == a.appliedHeight_)
        return;
    a.band_ = band;
    a.appliedSpeed_ = speed;
    a.appliedAcceleration_ = a.acceleration;
    a.appliedRadius_ = a.radius;
    a.appliedHeight_ = a.height;
    if (a.crowdIndex_ < 0) return;
    if (a.radius > rt_->crowdRadius) {  // the crowd's grid is sized for its widest agent
        // The rebuild places this agent again and applies its parameters on the way. Its index is
        // then a new one, so nothing more may be sent from here.
        RebuildCrowd(rt_->crowdCapacity, a.radius);
        return;
    }
    dtCrowdAgentParams p = rt_->crowd->getAgent(a.crowdIndex_)->params;
    p.radius = a.radius;
    p.height = a.height;
    // A far agent is stepped every other step (see StepCrowd): twice the acceleration per step
    // keeps its speeding up and braking as quick as the others'.
    p.maxAcceleration = band == kFar ? 2.0f * a.acceleration : a.acceleration;
    p.maxSpeed = speed;
    p.pathOptimizationRange = a.radius * 30.0f;
    p.queryFilterType = static_cast<unsigned char>(a.filter_);
    p.userData = &a;
    switch (band) {
        case kNear:
            p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                            DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
            p.obstacleAvoidanceType = kNear;
            // At radius 0.5 a near agent looks for neighbours within 6 m, a mid one within 3 m and
            // a far one within 1.05 m.
            p.collisionQueryRange = a.radius * 12.0f;
            p.separationWeight = 2.0f;
            break;
        case kMid:
            p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                            DT_CROWD_OPTIMIZE_TOPO;
            p.obstacleAvoidanceType = kMid;
            p.collisionQueryRange = a.radius * 6.0f;
            p.separationWeight = 2.0f;
            break;
        default:
            // Far away nobody sees them swerve: no velocity search, only the neighbours that
            // can touch (two radii apart, and a little), to keep bodies from overlapping.
            p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_TOPO;
            // Only read together with the avoidance flag, which is not set for this band.
            p.obstacleAvoidanceType = kMid;
            p.collisionQueryRange = a.radius * 2.1f;
            p.separationWeight = 0.0f;
            break;
    }
    rt_->crowd->updateAgentParameters(a.crowdIndex_, &p);
}

bool NavigationSystem::SetDestination(NavMeshAgent& a, const Vec3& target) {
    // Code may have moved the transform earlier in the frame, and the path has to start from the
    // new place.
    Sync(a);
    if (a.crowdIndex_ < 0 || !rt_) return false;
    // Lets game code ask every frame at little cost. After a failed plan the same target goes
    // through again and is planned anew.
    if (a.hasDestination_ && !a.invalid_ && target == a.requested_) return true;  // asked again
    Runtime& rt = *rt_;
    dtPolyRef ref = 0;
    Vec3 pos;
    // The mask is part of the key, since another mask may snap the same point to a different
    // polygon. The memo lives in the runtime, so its ref cannot outlast the mesh it came from.
    if (target == rt.memoPoint && a.areaMask == rt.memoMask) {
        ref = rt.memoRef;
        pos = rt.memoPos;
    } else if (rt.Snap(target, destinationExtents, rt.filters[a.filter_], ref, pos)) {
        rt.memoPoint = target;
        rt.memoMask = a.areaMask;
        rt.memoRef = ref;
        rt.memoPos = pos;
    }
    // The agent keeps its earlier destination and path when the new target is not near the mesh.
    if (!ref) return false;
    a.requested_ = target;
    a.destination_ = pos;
    a.destinationRef_ = ref;
    a.hasDestination_ = true;
    a.invalid_ = false;
    if (a.arrived_) {
        // Still within stopping distance of the new point: stay put.
        const dtCrowdAgent* ag = rt.crowd->getAgent(a.crowdIndex_);
        if (glm::distance(V(ag->npos), pos) <= std::max(a.stoppingDistance, kArriveEpsilon)) {
            a.pathEnd_ = pos;
            a.partial_ = false;
            return true;
        }
        a.arrived_ = false;
    }
    Retarget(a);
    return true;
}

void NavigationSystem::ResetPath(NavMeshAgent& a) {
    a.hasDestination_ = false;
    a.arrived_ = a.partial_ = a.invalid_ = false;
    Dequeue(a);
    // The agent stays in the crowd without a target, so it slows down there and still keeps clear
    // of others.
    if (a.crowdIndex_ >= 0 && rt_ && rt_->crowd) rt_->crowd->resetMoveTarget(a.crowdIndex_);
}

// A destination that moved a little (a chased player) slides the end of the current path;
// one that moved far, relative to how far away it is, gets a new plan.
void NavigationSystem::Retarget(NavMeshAgent& a) {
    Runtime& rt = *rt_;
    dtCrowdAgent* ag = rt.crowd->getEditableAgent(a.crowdIndex_);
    // With a plan waiting or running there is nothing to slide: a waiting one reads destination_
    // when it starts, and a running one is compared with planTarget when it ends. A partial path
    // does not end at the destination, so it is planned again.
    if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && !a.planQueued_ && rt.planning != &a && !a.partial_) {
        Vec3 at = V(ag->npos);
        // The allowance is a quarter of the distance to go, but at least 1 m: 5 m for a target 20
        // m away, 1 m for one 2 m away.
        float slack = std::max(1.0f, 0.25f * Dist2D(at, a.destination_));
        // Measured from the last full plan, not from the last slide, so that many small moves
        // cannot add up to a path far from the best one. The final test catches a slide that a
        // wall stopped short of the destination.
        if (Dist2D(a.destination_, a.plannedFor_) <= slack &&
            ag->corridor.moveTargetPosition(F(a.destination_), rt.query, &rt.filters[a.filter_]) &&
            Dist2D(V(ag->corridor.getTarget()), a.destination_) < 0.05f) {
            // The crowd keeps its own copy of the target, which must match the end of the
            // corridor.
            ag->targetRef = ag->corridor.getLastPoly();
            dtVcopy(ag->targetPos, ag->corridor.getTarget());
            a.pathEnd_ = a.destination_;
            return;
        }
    }
    Enqueue(a);
}

void NavigationSystem::Enqueue(NavMeshAgent& a) {
    // An agent has at most one plan waiting or running, however often it asks.
    if (a.planQueued_ || (rt_ && rt_->planning == &a) || !rt_) return;
    rt_->queue.push_back(&a);
    a.planQueued_ = true;
}

void NavigationSystem::Dequeue(NavMeshAgent& a) {
    if (!rt_) {
        a.planQueued_ = false;
        return;
    }
    if (a.planQueued_) {
        auto it = std::find(rt_->queue.begin(), rt_->queue.end(), &a);
        if (it != rt_->queue.end()) rt_->queue.erase(it);
        a.planQueued_ = false;
    }
    // This gives up the search under way; the next initSlicedFindPath starts planQuery afresh.
    if (rt_->planning == &a) rt_->planning = nullptr;
}

// Spends up to pathStepsPerFrame search steps on the queue, oldest agent first. With a budget of
// 200, a plan that takes 50 steps costs 51 with its start and leaves 149 for the next agent. A
// search that runs out stays in rt.planning. Meanwhile the agent goes on along its old corridor if
// it has one.
void NavigationSystem::RunPlanner() {
    Runtime& rt = *rt_;
    int budget = pathStepsPerFrame;
    dtPolyRef path[kMaxPlanPolys];
    while (budget > 0) {
        if (!rt.planning) {
            if (rt.queue.empty()) break;
            NavMeshAgent* a = rt.queue.front();
            rt.queue.pop_front();
            a->planQueued_ = false;
            // The need may have gone since the agent queued.
            if (a->crowdIndex_ < 0 || !a->hasDestination_) continue;
            const dtCrowdAgent* ag = rt.crowd->getAgent(a->crowdIndex_);
            dtStatus s = rt.planQuery->initSlicedFindPath(ag->corridor.getFirstPoly(), a->destinationRef_, ag->npos,
                                                          F(a->destination_), &rt.filters[a->filter_]);
            // Starting a search costs a step and running one costs at least one, so the loop ends
            // even when searches fail at once or finish without reporting any steps.
            budget -= 1;
            if (dtStatusFailed(s)) {
                a->invalid_ = true;
                rt.crowd->resetMoveTarget(a->crowdIndex_);
                continue;
            }
            rt.planning = a;
            rt.planTarget = a->destination_;
            a->plannedFor_ = a->destination_;
        }
        int done = 0;
        dtStatus s = rt.planQuery->updateSlicedFindPath(budget, &done);
        budget -= std::max(done, 1);
        if (dtStatusInProgress(s)) break;  // out of steps: carry on next frame

        NavMeshAgent* a = rt.planning;
        // Cleared before the Enqueue and Retarget calls below, which do nothing useful for an
        // agent that still counts as being planned.
        rt.planning = nullptr;
        int n = 0;
        // If the goal cannot be reached, Detour still succeeds with a path to the polygon it found
        // closest to it; that becomes a partial path below.
        if (dtStatusSucceed(s)) s = rt.planQuery->finalizeSlicedFindPath(path, &n, kMaxPlanPolys);
        dtCrowdAgent* ag = rt.crowd->getEditableAgent(a->crowdIndex_);
        if (dtStatusFailed(s) || n == 0) {
            a->invalid_ = true;
            a->partial_ = false;
            rt.crowd->resetMoveTarget(a->crowdIndex_);
            continue;
        }
        // The agent may have walked on while the plan ran: start it at the agent's polygon.
        dtPolyRef here = ag->corridor.getFirstPoly();
        int k = 0;
        while (k < n && path[k] != here) ++k;
        // The agent has left the planned route, so it is planned again from where it is now.
        if (k == n) {
            Enqueue(*a);
            continue;
        }
        // If the plan is A, B, C, D and the agent is already in C, then k is 2 and the corridor
        // becomes C, D with n = 2.
        const dtPolyRef* p = path + k;
        n -= k;
        bool reached = p[n - 1] == a->destinationRef_;
        float end[3];
        dtVcopy(end, F(a->destination_));
        // The corridor's target has to lie in its last polygon, so a partial path ends at that
        // polygon's point nearest the destination.
        if (!reached) rt.query->closestPointOnPoly(p[n - 1], F(a->destination_), end, nullptr);
        // From here on the fields are set as if the crowd had planned the path itself: the wall
        // boundary is collected anew, no request is left in the crowd's own path queue, and the
        // target counts as valid.
        ag->corridor.setCorridor(end, p, n);
        ag->boundary.reset();
        ag->partial = !reached;
        ag->targetRef = p[n - 1];
        dtVcopy(ag->targetPos, end);
        ag->targetPathqRef = DT_PATHQ_INVALID;
        ag->targetReplan = false;
        ag->targetReplanTime = 0.0f;
        ag->targetState = DT_CROWDAGENT_TARGET_VALID;
        a->partial_ = !reached;
        a->invalid_ = false;
        a->pathEnd_ = V(end);
        // The destination moved while the search ran: slide the end of the new path or plan once
        // more.
        if (a->hasDestination_ && glm::distance(a->destination_, rt.planTarget) > 1e-3f) Retarget(*a);
    }
}

void NavigationSystem::WriteBack(NavMeshAgent& a, float dt) {
    const dtCrowdAgent* ag = rt_->crowd->getAgent(a.crowdIndex_);
    Transform& t = a.transform();
    t.SetPosition(V(ag->npos) + Vec3(0, a.baseOffset, 0));
    // Keeps Sync from taking this move for one made by code, which would re-place the agent every
    // frame.
    a.placedAt_ = t.position();
    if (!a.updateRotation) return;
    float vx = ag->vel[0], vz = ag->vel[2];
    // Below 0.01 m/s the direction means little, so the agent keeps facing the way it does.
    if (vx * vx + vz * vz < 1e-4f) return;
    Vec3 fwd = t.forward();
    float current = std::atan2(fwd.x, fwd.z);
    // Wrapped to at most half a turn either way, so the agent turns the short way round: from 170°
    // to -170° is -340°, which becomes 20°.
    float delta = std::remainder(std::atan2(vx, vz) - current, kTwoPi);
    // At 120 degrees per second and a frame of 0.05 s the turn is at most 6°.
    float step = glm::radians(std::max(a.angularSpeed, 0.0f)) * dt;
    delta = std::clamp(delta, -step, step);
    // Only the heading is set; any tilt the transform had is dropped.
    t.SetRotation(glm::angleAxis(current + delta, Vec3(0, 1, 0)));
}

// Far agents take turns: each step half of them sit out and coast on their velocity. They stay
// in the crowd's grid meanwhile, so the others still keep clear of them, and the next step they
// take folds the coasted stretch into their corridor like any other move. Far from the focus
// nobody sees the difference, and in a big crowd the far agents are most of the crowd's cost.
void NavigationSystem::StepCrowd(float step) {
    Runtime& rt = *rt_;
    // Alternates between 0 and 1 with every step. On turn 0 the far agents with even indices take
    // the step and the odd ones rest.
    const int turn = static_cast<int>(crowdSteps_++ & 1u);
    resting_.clear();
    for (const BandRank& r : bandScratch_) {
        if (r.band != kFar || (r.crowdIndex & 1) == turn) continue;
        dtCrowdAgent* ag = rt.crowd->getEditableAgent(r.crowdIndex);
        // Only walking agents may rest, because the loop at the end sets each one back to walking
        // and would lose any other state.
        if (!ag || !ag->active || ag->state != DT_CROWDAGENT_STATE_WALKING) continue;
        // Out of any overlap with the neighbours its last step found. All the way: a neighbour
        // that takes the step sees the overlap gone, and one that sits it out too and comes
        // later in this loop sees this agent where it was pushed to.
        float push[2] = {0.0f, 0.0f};
        int overlaps = 0;
        for (int j = 0; j < ag->nneis; ++j) {
            const dtCrowdAgent* other = rt.crowd->getAgent(ag->neis[j].idx);
            if (!other || !other->active) continue;
            const float dx = ag->npos[0] - other->npos[0], dz = ag->npos[2] - other->npos[2];
            const float reach = ag->params.radius + other->params.radius;
            const float d2 = dx * dx + dz * dz;
            // Skips neighbours that do not overlap, and those at almost the same spot, where there
            // is no direction to push in and d would be near zero.
            if (d2 >= reach * reach || d2 < 1e-8f) continue;
            const float d = std::sqrt(d2);
            // Scales the offset to the depth of the overlap: with reach 1 and d 0.8, k is 0.25 and
            // an offset of 0.8 gives a push of 0.2.
            const float k = (reach - d) / d;
            push[0] += dx * k;
            push[1] += dz * k;
            ++overlaps;
        }
        // The pushes are averaged, so an agent among several neighbours is not thrown out by their
        // sum.
        const float share = overlaps ? 1.0f / static_cast<float>(overlaps) : 0.0f;
        ag->npos[0] += ag->vel[0] * step + push[0] * share;
        ag->npos[2] += ag->vel[2] * step + push[1] * share;
        ag->state = DT_CROWDAGENT_STATE_INVALID;  // the crowd passes over it this step
        resting_.push_back(r.crowdIndex);
    }
    rt.crowd->update(step, nullptr);
    // Must follow the update at once: an agent left in the invalid state would be passed over in
    // later steps too.
    for (int idx : resting_) rt.crowd->getEditableAgent(idx)->state = DT_CROWDAGENT_STATE_WALKING;
}

void NavigationSystem::AfterUpdate() {
    if (!rt_) return;
    const float dt = world_.time().deltaTime;
    for (size_t i = 0; i < agents_.size(); ++i) Sync(*agents_[i]);
    // There is no crowd until an agent has been placed on the mesh.
    if (!rt_->crowd) return;

    Vec3 focus;
    bool haveFocus = Focus(focus);
    AssignBands(haveFocus, focus);
    // Applying a wider radius in AssignBands can rebuild the crowd, and that may fail.
    if (!rt_->crowd) return;
    // Comes before the check on dt, so paths are still planned while time stands still.
    RunPlanner();
    if (dt <= 0.0f) return;  // time stands still: nothing moves

    // A frame of 0.25 s takes 3 steps of about 0.083 s. A frame of 1 s takes 4 steps of 0.1 s, so
    // agents cover only 0.4 s of it instead of leaping ahead.
    int steps = std::min(kMaxCrowdSteps, static_cast<int>(std::ceil(dt / kMaxCrowdStep)));
    float step = std::min(dt / steps, kMaxCrowdStep);
    for (int s = 0; s < steps; ++s) StepCrowd(step);

    for (size_t i = 0; i < agents_.size(); ++i) {
        NavMeshAgent& a = *agents_[i];
        if (a.crowdIndex_ < 0) continue;
        const dtCrowdAgent* ag = rt_->crowd->getAgent(a.crowdIndex_);
        if (a.hasDestination_ && !a.arrived_ && ag->targetState == DT_CROWDAGENT_TARGET_VALID && !a.planQueued_ &&
            rt_->planning != &a) {
            // Checked only with a valid target and no plan pending, as the distance would
            // otherwise belong to an outdated path. A partial path also counts as arrived at its
            // own end.
            if (RemainingDistance(a) <= std::max(a.stoppingDistance, kArriveEpsilon)) {
                rt_->crowd->resetMoveTarget(a.crowdIndex_);
                a.arrived_ = true;
            }
        } else if (a.arrived_ && Dist2D(V(ag->npos), a.pathEnd_) > a.stoppingDistance + a.radius) {
            // The extra radius keeps the agent from switching back and forth: with
            // stoppingDistance 2 and radius 0.5 it stops at 2 m and sets off again only beyond 2.5
            // m.
            a.arrived_ = false;  // pushed away from where it stopped: walk back
            Enqueue(a);
        }
        WriteBack(a, dt);
    }
}

// ---------------------------------------------------------------- agent state

float NavigationSystem::RemainingDistance(const NavMeshAgent& a) const {
    if (!a.hasDestination_ || a.crowdIndex_ < 0 || !rt_ || !rt_->crowd) return 0.0f;
    const dtCrowdAgent* ag = rt_->crowd->getAgent(a.crowdIndex_);
    Vec3 at = V(ag->npos);
    // On arrival the crowd's target was reset, so the straight line to the stored path end is
    // used.
    if (a.arrived_) return glm::distance(at, a.pathEnd_);
    // Infinity while the first plan is pending, so that waiting is not mistaken for having
    // arrived; 0 once planning has failed.
    if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) return a.invalid_ ? 0.0f : kInf;
    // The crowd keeps the next few corners; when they reach the end they give the distance.
    if (ag->ncorners == 0) return glm::distance(at, V(ag->corridor.getTarget()));
    if (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END) {
        // Adds up the legs: from (0, 0) by way of (3, 0) to (3, 4) on the ground gives 3 + 4 = 7.
        float d = 0.0f;
        Vec3 prev = at;
        for (int i = 0; i < ag->ncorners; ++i) {
            Vec3 c = V(&ag->cornerVerts[i * 3]);
            d += glm::distance(prev, c);
            prev = c;
        }
        return d;
    }
    // The end is beyond the crowd's few corners, so the whole corridor is straightened here. A
    // path of more corners than the buffer holds is measured only as far as they fit.
    float verts[kMaxCorners * 3];
    int n = 0;
    rt_->query->findStraightPath(ag->npos, ag->corridor.getTarget(), ag->corridor.getPath(),
                                 ag->corridor.getPathCount(), verts, nullptr, nullptr, &n, kMaxCorners);
    float d = 0.0f;
    Vec3 prev = at;
    for (int i = 0; i < n; ++i) {
        d += glm::distance(prev, V(&verts[i * 3]));
        prev = V(&verts[i * 3]);
    }
    return d;
}

Vec3 NavigationSystem::Velocity(const NavMeshAgent& a) const {
    if (a.crowdIndex_ < 0 || !rt_ || !rt_->crowd) return Vec3(0.0f);
    return V(rt_->crowd->getAgent(a.crowdIndex_)->vel);
}

bool NavigationSystem::PathPending(const NavMeshAgent& a) const {
    if (!a.hasDestination_ || a.crowdIndex_ < 0 || !rt_) return false;
    if (a.planQueued_ || rt_->planning == &a) return true;
    // The crowd can also replan by itself, for instance when a corridor stops being valid, and
    // passes through these states while it does.
    unsigned char s = rt_->crowd->getAgent(a.crowdIndex_)->targetState;
    return s == DT_CROWDAGENT_TARGET_REQUESTING || s == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           s == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

bool NavigationSystem::HasPath(const NavMeshAgent& a) const {
    if (!a.hasDestination_ || a.invalid_ || a.crowdIndex_ < 0 || !rt_) return false;
    // Arriving resets the crowd's target, so the state alone would report no path for an agent
    // standing at its destination.
    return a.arrived_ || rt_->crowd->getAgent(a.crowdIndex_)->targetState == DT_CROWDAGENT_TARGET_VALID;
}

// ---------------------------------------------------------------- queries

bool NavigationSystem::SamplePosition(const Vec3& source, NavMeshHit& hit, float maxDistance, int areaMask) {
    hit = NavMeshHit{};
    hit.position = Vec3(kInf);
    hit.distance = kInf;
    // Written this way round so that a NaN distance is refused too.
    if (!rt_ || !(maxDistance > 0.0f)) return false;
    dtQueryFilter filter = MakeFilter(areaMask);
    dtPolyRef ref = 0;
    Vec3 p;
    if (!rt_->Snap(source, Vec3(maxDistance), filter, ref, p)) return false;
    float d = glm::distance(p, source);
    // The search covers a box, whose corners lie farther out than the radius: for maxDistance 1 it
    // can return a point up to about 1.73 away.
    if (d > maxDistance) return false;
    hit.position = p;
    hit.normal = Vec3(0, 1, 0);
    hit.distance = d;
    hit.mask = 1 << rt_->AreaOf(ref);
    hit.hit = true;
    return true;
}

bool NavigationSystem::CalculatePath(const Vec3& source, const Vec3& target, int areaMask, NavMeshPath& path) {
    // Cleared first, so that a failed call does not leave the corners of an earlier path behind.
    path.ClearCorners();
    if (!rt_) return false;
    dtQueryFilter filter = MakeFilter(areaMask);
    dtPolyRef startRef = 0, endRef = 0;
    Vec3 start, end;
    if (!rt_->Snap(source, placementExtents, filter, startRef, start) ||
        !rt_->Snap(target, placementExtents, filter, endRef, end))
        return false;
    std::vector<dtPolyRef> polys(kMaxQueryPolys);
    int n = 0;
    // Searches to the end within this call, apart from the agents' planner and its step budget.
    dtStatus s = rt_->query->findPath(startRef, endRef, F(start), F(end), &filter, polys.data(), &n, kMaxQueryPolys);
    if (dtStatusFailed(s) || n == 0) return false;
    bool complete = polys[n - 1] == endRef;
    if (!complete) {
        float e[3];
        rt_->query->closestPointOnPoly(polys[n - 1], F(end), e, nullptr);
        // The straight path has to end inside the last polygon reached, so the end is moved there.
        end = V(e);
    }
    std::vector<float> verts(kMaxCorners * 3);
    int nc = 0;
    s = rt_->query->findStraightPath(F(start), F(end), polys.data(), n, verts.data(), nullptr, nullptr, &nc,
                                     kMaxCorners);
    if (dtStatusFailed(s) || nc == 0) return false;
    path.corners.reserve(nc);
    for (int i = 0; i < nc; ++i) path.corners.push_back(V(&verts[i * 3]));
    path.status = complete ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
    return true;
}

// Returns true when something stops the ray and false when it gets through. The hit starts out as
// blocked at the source, which is what the early returns leave.
bool NavigationSystem::Raycast(const Vec3& source, const Vec3& target, NavMeshHit& hit, int areaMask) {
    hit = NavMeshHit{};
    hit.position = source;
    hit.hit = true;  // a ray that cannot start is stopped where it stands
    if (!rt_) return true;
    dtQueryFilter filter = MakeFilter(areaMask);
    dtPolyRef startRef = 0;
    Vec3 start;
    if (!rt_->Snap(source, placementExtents, filter, startRef, start)) return true;
    float t = 0.0f, normal[3] = {0, 0, 0};
    std::vector<dtPolyRef> polys(kMaxQueryPolys);
    int n = 0;
    if (dtStatusFailed(
            rt_->query->raycast(startRef, F(start), F(target), &filter, &t, normal, polys.data(), &n, kMaxQueryPolys)))
        return true;
    // Detour sets t to FLT_MAX when no wall was met; otherwise t is the fraction of the way
    // covered.
    if (t == FLT_MAX) {  // reached the target
        hit.position = target;
        hit.distance = glm::distance(start, target);
        hit.mask = n > 0 ? 1 << rt_->AreaOf(polys[n - 1]) : 0;
        hit.hit = false;
        return false;
    }
    // From x = 0 to x = 10 with t = 0.3, the wall is at x = 3.
    Vec3 p = start + (target - start) * t;
    if (n > 0) {
        // The ray runs over the mesh in plan view, so the height between the two ends is replaced
        // by that of the surface under the point.
        float h = p.y;
        if (dtStatusSucceed(rt_->query->getPolyHeight(polys[n - 1], F(p), &h))) p.y = h;
        hit.mask = 1 << rt_->AreaOf(polys[n - 1]);
    }
    hit.position = p;
    hit.normal = V(normal);
    hit.distance = glm::distance(start, p);
    return true;
}

NavMeshTriangulation NavigationSystem::CalculateTriangulation() const {
    NavMeshTriangulation out;
    if (!rt_) return out;
    const dtNavMesh& mesh = *rt_->mesh;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        // Tile slots not in use have no header.
        if (!tile || !tile->header) continue;
        // The tile's polygon corners, then its detail points, share one index space.
        const int base = static_cast<int>(out.vertices.size());
        const int vertCount = tile->header->vertCount;
        for (int v = 0; v < vertCount; ++v) out.vertices.push_back(V(&tile->verts[v * 3]));
        for (int v = 0; v < tile->header->detailVertCount; ++v) out.vertices.push_back(V(&tile->detailVerts[v * 3]));
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            // These link two points and have no surface to triangulate.
            if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
            const dtPolyDetail& pd = tile->detailMeshes[p];
            for (int j = 0; j < pd.triCount; ++j) {
                // Each detail triangle takes four bytes: three corner numbers and one of edge
                // flags, which is not used here.
                const unsigned char* tri = &tile->detailTris[(pd.triBase + j) * 4];
                for (int k = 0; k < 3; ++k) {
                    // Numbers below the polygon's corner count are its own corners, and the rest
                    // are detail points. With base 100, vertCount 40, vertBase 6 and 4 corners,
                    // number 5 becomes 100 + 40 + 6 + 1 = 147.
                    int idx = tri[k] < poly.vertCount ? base + poly.verts[tri[k]]
                                                      : base + vertCount + pd.vertBase + (tri[k] - poly.vertCount);
                    out.indices.push_back(idx);
                }
                // One entry per triangle, so indices is three times as long as areas.
                out.areas.push_back(poly.getArea());
            }
        }
    }
    return out;
}

}  // namespace engine
