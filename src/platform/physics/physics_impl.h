// Inside the physics layer only: the Bullet world and the records that tie colliders and
// bodies to Bullet objects.
//
// Each collider has one shape. A collider without a body, a trigger riding with a body, and a
// character controller each own a Bullet object; the solid colliders of a body are that
// body's shape (the collider's own shape when it is the only one, a compound of them when
// there are several). Every collider shape's user pointer is its record, so a hit on a body
// (object plus child index) leads back to the collider.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/physics/broadphase.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"

namespace engine {
namespace detail {

struct ColliderRec;
struct RigidRec;

inline btVector3 ToBt(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
inline Vec3 FromBt(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quat FromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

// An object's world placement, composed up its chain of parents.
struct Pose {
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 scale{1.0f};
};
// `chain` identifies the chain of parents, so a re-parenting is noticed.
Pose WorldPose(const GameObject* o, uintptr_t* chain = nullptr);
inline bool SamePose(const Pose& a, const Pose& b) {
    return a.position == b.position && a.rotation == b.rotation && a.scale == b.scale;
}
inline btTransform ToXf(const Vec3& p, const Quat& q) { return btTransform(ToBt(q), ToBt(p)); }
// Exact comparison: an unmoved transform gives the very same numbers.
inline bool SameXf(const btTransform& a, const btTransform& b) {
    return a.getOrigin() == b.getOrigin() && a.getBasis()[0] == b.getBasis()[0] && a.getBasis()[1] == b.getBasis()[1] &&
           a.getBasis()[2] == b.getBasis()[2];
}

// The user pointer of every Bullet object in the world: what the pair filter and the queries
// need to know about it.
struct ObjTag {
    int layer = 0;
    bool hasBody = false;           // a Rigidbody (or a character controller) is involved
    RigidRec* rigid = nullptr;      // the body it is or rides with
    ColliderRec* single = nullptr;  // the collider of an object that holds just one
    bool dynamic = false;           // a dynamic body's shape
    bool trigger = false;
};

// A body's pose as Bullet keeps it; dynamic bodies report their moves through it, so only
// the bodies that moved are written back.
struct MotionState : btMotionState {
    RigidRec* rec = nullptr;
    std::vector<RigidRec*>* moved = nullptr;
    btTransform xf = btTransform::getIdentity();
    void getWorldTransform(btTransform& out) const override { out = xf; }
    void setWorldTransform(const btTransform& in) override;
};

enum class Placement { None, Own, Member };

struct ColliderRec {
    Collider* collider = nullptr;
    uint64_t id = 0;  // creation order of the collider
    size_t slot = 0;  // index in Impl::colliders
    bool trigger = false;
    bool character = false;
    int layer = 0;

    Collider::ShapeDesc desc;
    Vec3 builtScale{1.0f};
    std::unique_ptr<btCollisionShape> shape;

    Pose objPose;
    uintptr_t chain = 0;
    btTransform world = btTransform::getIdentity();  // shape placement, as last given to Bullet
    // What the placement was made from, so an unmoved collider is skipped.
    bool placed = false;
    Pose placedPose;
    Vec3 placedCenter{0.0f};

    RigidRec* rigid = nullptr;  // the attached body
    Placement placement = Placement::None;
    // Own: the Bullet object (a kinematic body for riders and characters, else static).
    std::unique_ptr<btCollisionObject> own;
    MotionState motion;
    ObjTag tag;
    int awakeSlot = -1;  // a static object kept active after it moved: its index in Impl::awakeStatics
    // Member: where the shape sits in the body object's frame, and its compound index (-1
    // when it is the body's only shape).
    btTransform local = btTransform::getIdentity();
    int child = -1;
};

struct RigidRec {
    Rigidbody* rb = nullptr;
    uint64_t id = 0;
    size_t slot = 0;
    std::unique_ptr<btRigidBody> body;
    MotionState motion;
    ObjTag tag;
    std::unique_ptr<btCompoundShape> compound;
    btEmptyShape empty;
    std::vector<ColliderRec*> members;                // solid colliders, by id
    std::vector<ColliderRec*> riders;                 // triggers moving with the body
    btTransform offset = btTransform::getIdentity();  // body frame within the object's frame
    btTransform objXf = btTransform::getIdentity();   // the object's pose, as last seen or written
    uintptr_t chain = 0;

    // Settings as last applied to Bullet.
    float mass = -1.0f, drag = -1.0f, angularDrag = -1.0f, dampingDt = 0.0f;
    bool useGravity = true, kinematic = false;
    uint32_t constraints = 0;

    bool shapeDirty = false;
    bool moved = false;        // reported by the motion state this step
    bool writeTarget = false;  // a kinematic MovePosition to write back after the step
    Vec3 preVelocity{0.0f};    // linear velocity before the step, for contact reports

    bool dynamic() const { return !kinematic; }
};

// A pair of colliders, the older one first. The ids are kept here so that sorting pairs
// does not reach into the records.
struct Pair {
    ColliderRec* a;
    ColliderRec* b;
    uint64_t ida, idb;
    friend bool operator<(const Pair& x, const Pair& y) { return x.ida != y.ida ? x.ida < y.ida : x.idb < y.idb; }
    friend bool operator==(const Pair& x, const Pair& y) { return x.ida == y.ida && x.idb == y.idb; }
};
inline Pair MakePair(ColliderRec* x, ColliderRec* y) {
    return x->id < y->id ? Pair{x, y, x->id, y->id} : Pair{y, x, y->id, x->id};
}

// An exit owed to a pair whose collider left the world between steps.
struct PendingExit {
    uint64_t ida, idb;
    Handle<Collider> a, b;
    Handle<GameObject> bodyA, bodyB;  // body objects that also hear of it
};

struct PairFilter : btOverlapFilterCallback {
    const struct Impl* impl = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

// The collider a Bullet object (and compound child index) stands for.
ColliderRec* ColliderOf(const btCollisionObject* obj, int index);

// Bullet refreshes the box of every awake object at each step. A static object's box is
// refreshed where it is moved (Impl::PlaceCollider), and a crowd of monsters wakes hundreds
// of them every step, so only the bodies Bullet moves itself are refreshed here.
class StepWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void updateAabbs() override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (getForceUpdateAllAabbs() || body->isActive()) updateSingleAabb(body);
        }
    }
};

struct Impl {
    explicit Impl(PhysicsSystem* owner, World* world);
    ~Impl();

    PhysicsSystem* owner;
    World* world;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    SplitBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    StepWorld dw{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;

    std::vector<std::unique_ptr<ColliderRec>> colliders;
    std::vector<std::unique_ptr<RigidRec>> rigids;
    std::unordered_map<const GameObject*, RigidRec*> rigidByObject;
    std::vector<RigidRec*> dirtyRigids;
    std::vector<RigidRec*> moved;
    // Statics kept active for the step after they moved, and the sync that last moved each.
    std::vector<ColliderRec*> awakeStatics;
    std::vector<uint64_t> awakeMoved;
    uint64_t syncs = 0;
    void ForgetAwake(ColliderRec* cr);
    void SleepUnmovedStatics();
    void PrefetchCollider(size_t i) const;
    std::vector<std::unique_ptr<btCollisionShape>> retiredShapes;  // freed once no body uses them
    uint32_t ignore[32] = {};                                      // bit b of ignore[a]: layers a and b do not touch
    float lastDt = 0.02f;
    bool kinematicContacts = false;  // the owner's setting the pairs were filtered with

    std::vector<Pair> triggerPairs;  // overlapping as of the last step, sorted
    std::vector<Pair> contactPairs;  // touching as of the last step, sorted
    std::vector<PendingExit> pendingExits;

    bool LayersCollide(int a, int b) const { return !((ignore[a & 31] >> (b & 31)) & 1u); }

    // registration: enabled components wait in a queue until the next step or query, so the
    // fields set right after AddComponent are the ones built
    std::vector<Collider*> queuedColliders;
    std::vector<Rigidbody*> queuedRigids;
    void Enqueue(Collider* c);
    void Enqueue(Rigidbody* rb);
    void Flush();
    void AddCollider(Collider* c);
    void RemoveCollider(Collider* c);
    void AddRigid(Rigidbody* rb);
    void RemoveRigid(Rigidbody* rb);
    RigidRec* FindRigid(const GameObject* o) const;
    void Attach(ColliderRec* cr);
    void Detach(ColliderRec* cr);
    void MakeOwnObject(ColliderRec* cr);
    void FlushBodies();
    void RebuildBodyShape(RigidRec* r);
    void MarkDirty(RigidRec* r);
    void RebuildShape(ColliderRec* cr, const Vec3& scale);

    // stepping
    void Sync();
    void ApplySettings(RigidRec* r, float dt);
    void PlaceBody(RigidRec* r, const btTransform& objXf, bool teleport);
    void PlaceCollider(ColliderRec* cr);
    void ApplyPending(RigidRec* r, float dt);
    void WriteBack();
    void Refilter(btCollisionObject* obj);
    void RefilterAll();

    // events (physics_events.cpp)
    void ForgetPairs(ColliderRec* cr, bool owesExits);
    void CollectAndSendEvents();

    // queries (physics_queries.cpp)
    float ClipLength(const Vec3& origin, float maxDistance) const;
    // Queries read the layer and trigger flag as they are now, even if set since the last step.
    bool Accept(const ColliderRec* c, int32_t mask, bool triggers) const {
        return ((static_cast<uint32_t>(mask) >> (c->collider->gameObject()->layer & 31)) & 1u) &&
               (triggers || !c->collider->isTrigger);
    }
    bool HitTriggers(QueryTriggerInteraction q) const {
        return q == QueryTriggerInteraction::UseGlobal ? owner->queriesHitTriggers
                                                       : q == QueryTriggerInteraction::Collide;
    }
    std::vector<Collider*> Overlap(btCollisionShape& shape, const btTransform& xf, int32_t mask, bool triggers);
    uint32_t MoveCharacter(ColliderRec* cr, const Vec3& motion);
};

// Query helpers shared by the queries and the character controller.
inline const ObjTag* TagOf(const btBroadphaseProxy* p) {
    return static_cast<const ObjTag*>(static_cast<const btCollisionObject*>(p->m_clientObject)->getUserPointer());
}

// Objects holding one collider are judged at once; a body's children one by one on a hit.
inline bool MayAccept(const Impl& impl, const btBroadphaseProxy* p, int32_t mask, bool triggers) {
    const ObjTag* t = TagOf(p);
    if (!t) return false;
    return !t->single || impl.Accept(t->single, mask, triggers);
}

struct Found {
    ColliderRec* collider;
    float fraction;
    btVector3 normal;
};

struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    const Impl& impl;
    int32_t mask;
    bool triggers;
    const btCollisionObject* skip = nullptr;  // the sweeping object itself
    btVector3 direction{0, 0, 0};             // when set, only surfaces facing the motion count
    bool found = false;
    Found best{nullptr, 1.0f, btVector3(0, 0, 0)};
    btVector3 point{0, 0, 0};

    SweepCallback(const Impl& i, int32_t m, bool t) : impl(i), mask(m), triggers(t) {}

    bool needsCollision(btBroadphaseProxy* p) const override {
        if (skip && p->m_clientObject == skip) return false;
        return MayAccept(impl, p, mask, triggers);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderRec* c = ColliderOf(r.m_hitCollisionObject, index);
        if (!c || !impl.Accept(c, mask, triggers)) return m_closestHitFraction;
        btVector3 normal = normalInWorldSpace
                               ? r.m_hitNormalLocal
                               : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (!direction.isZero() && normal.dot(direction) > -1e-4f) return m_closestHitFraction;  // moving away
        if (r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        found = true;
        best = Found{c, r.m_hitFraction, normal};
        point = r.m_hitPointLocal;
        return r.m_hitFraction;
    }
};

// The shape's placement for an object pose: the object's position and rotation, offset by the
// scaled center.
inline btTransform ColliderXf(const Pose& p, const Vec3& center) {
    return ToXf(p.position + p.rotation * (p.scale * center), p.rotation);
}

}  // namespace detail

struct PhysicsSystem::Impl : detail::Impl {
    using detail::Impl::Impl;
};

}  // namespace engine
