/*
 * Keeps a Bullet world in step with the engine's colliders and rigid bodies. Enabled components
 * wait in queues until Flush gives them records; Attach then makes a collider part of a body's
 * shape or gives it an object of its own, and FlushBodies rebuilds the bodies marked dirty. Each
 * FixedStep runs Sync (transforms and settings into Bullet), ApplyPending (forces), the
 * simulation, WriteBack (results into transforms) and the events, in that order. A body's objXf,
 * the object pose last seen or written, is how Sync tells a transform moved by someone else from
 * the solver's own result.
 */
#include "platform/physics/physics_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/prefetch.h"
#include "platform/core/world.h"
#include "platform/physics/physics_impl.h"

namespace engine {
namespace detail {

// Starts from the object's local values and applies the parents from the nearest up. A child at x
// = 1 under a parent at x = 5 with scale 2 lands at 5 + 2 * 1 = 7. Scales are multiplied per axis,
// so skew from a rotated child under an uneven scale is not represented. The chain key mixes the
// parents' addresses in order and is 0 for a root.
Pose WorldPose(const GameObject* o, uintptr_t* chain) {
    const Transform& t = o->transform;
    Pose p{t.localPosition, t.localRotation, t.localScale};
    uintptr_t key = 0;
    for (const GameObject* a = o->parent(); a; a = a->parent()) {
        const Transform& u = a->transform;
        p.position = u.localPosition + u.localRotation * (u.localScale * p.position);
        p.rotation = u.localRotation * p.rotation;
        p.scale = u.localScale * p.scale;
        key = key * 1000003u ^ reinterpret_cast<uintptr_t>(a);
    }
    if (chain) *chain = key;
    return p;
}

// Bullet may report a body more than once before WriteBack; rec->moved lets it into the list a
// single time. Riders and characters leave rec null, so for them this only stores the transform.
void MotionState::setWorldTransform(const btTransform& in) {
    xf = in;
    if (rec && !rec->moved) {
        rec->moved = true;
        moved->push_back(rec);
    }
}

// index counts only for a compound, where -1 or a value past the last child gives null. A body
// without colliders has the empty shape, whose user pointer is null, so it yields null as well.
ColliderRec* ColliderOf(const btCollisionObject* obj, int index) {
    const btCollisionShape* s = obj->getCollisionShape();
    if (!s) return nullptr;
    if (s->isCompound()) {
        auto* c = static_cast<const btCompoundShape*>(s);
        if (index < 0 || index >= c->getNumChildShapes()) return nullptr;
        s = c->getChildShape(index);
    }
    return static_cast<ColliderRec*>(s->getUserPointer());
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    auto* a = static_cast<const ObjTag*>(static_cast<btCollisionObject*>(p0->m_clientObject)->getUserPointer());
    auto* b = static_cast<const ObjTag*>(static_cast<btCollisionObject*>(p1->m_clientObject)->getUserPointer());
    if (!a || !b) return false;
    if (!a->hasBody && !b->hasBody) return false;        // two static colliders never meet
    // The null test matters: two characters both have a null rigid and would otherwise pass for
    // parts of one body and never meet.
    if (a->rigid && a->rigid == b->rigid) return false;  // parts of one body
    if (!impl->LayersCollide(a->layer, b->layer)) return false;
    // Solid shapes with no dynamic body between them push nothing and raise no event, so
    // they need no narrow phase: monsters moved by code cost nothing against the ground.
    if (!a->dynamic && !b->dynamic && !a->trigger && !b->trigger && !impl->kinematicContacts) return false;
    return true;
}

namespace {

constexpr int kGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kMask = btBroadphaseProxy::AllFilter;  // the pair filter decides

// Bullet's damping keeps (1 - d)^dt of the velocity per step; drag keeps 1 / (1 + drag dt).
float DragToDamping(float drag, float dt) {
    // Setting (1 - d)^dt equal to 1 / (1 + drag dt) gives 1 - d = (1 + drag dt)^(-1/dt). For drag
    // 1 and dt 0.02 that is 1.02^-50, about 0.37, so d is about 0.63. No drag, or a dt of zero,
    // which would divide by zero, gives no damping.
    if (drag <= 0.0f || dt <= 0.0f) return 0.0f;
    float keep = std::pow(1.0f + drag * dt, -1.0f / dt);
    return std::clamp(1.0f - keep, 0.0f, 1.0f);
}

// The scale is expected without signs; AddCollider and Sync take glm::abs of it first. Half
// extents and radii do not fall below kMin, so a zero size or scale still makes a shape.
std::unique_ptr<btCollisionShape> BuildShape(const Collider::ShapeDesc& d, const Vec3& scale) {
    const float kMin = 1e-4f;
    std::unique_ptr<btCollisionShape> s;
    switch (d.kind) {
        case Collider::ShapeKind::Box: {
            Vec3 half = glm::max(glm::abs(d.size * scale) * 0.5f, Vec3(kMin));
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            // The margin lies inside the box; keep it within thin boxes.
            box->setMargin(std::min(0.04f, 0.5f * std::min({half.x, half.y, half.z})));
            s = std::move(box);
            break;
        }
        case Collider::ShapeKind::Sphere: {
            float r = std::abs(d.radius) * std::max({scale.x, scale.y, scale.z});
            s = std::make_unique<btSphereShape>(std::max(r, kMin));
            break;
        }
        case Collider::ShapeKind::Capsule: {
            int axis = std::clamp(d.direction, 0, 2);
            float across = 0.0f;
            for (int i = 0; i < 3; ++i)
                if (i != axis) across = std::max(across, scale[i]);
            float r = std::max(std::abs(d.radius) * across, kMin);
            // The height spans the whole capsule, caps included, while Bullet wants the cylinder
            // between them: height 2 and radius 0.5 at scale 1 leave 1. If the caps already use up
            // the height, a sphere of radius r is built instead.
            float cylinder = std::abs(d.height) * scale[axis] - 2.0f * r;
            if (cylinder <= 1e-6f) {
                s = std::make_unique<btSphereShape>(r);
            } else if (axis == 0) {
                s = std::make_unique<btCapsuleShapeX>(r, cylinder);
            } else if (axis == 1) {
                s = std::make_unique<btCapsuleShape>(r, cylinder);
            } else {
                s = std::make_unique<btCapsuleShapeZ>(r, cylinder);
            }
            break;
        }
    }
    return s;
}

template <class T>
void SwapRemove(std::vector<std::unique_ptr<T>>& v, T* rec) {
    // The last record moves into the gap, so removal costs the same for any length but does not
    // keep the order; the moved record's slot must follow it. pop_back destroys rec, so callers
    // must not use it afterwards.
    size_t at = rec->slot;
    if (at + 1 != v.size()) {
        std::swap(v[at], v.back());
        v[at]->slot = at;
    }
    v.pop_back();
}

}  // namespace

// ---------------------------------------------------------------- world

Impl::Impl(PhysicsSystem* o, World* w) : owner(o), world(w) {
    filter.impl = this;
    dw.getPairCache()->setOverlapFilterCallback(&filter);
    dw.setGravity(btVector3(0.0f, -9.81f, 0.0f));
    // Only moving objects need their boxes refreshed each step; statics are refreshed when
    // they are moved.
    dw.setForceUpdateAllAabbs(false);
}

Impl::~Impl() {
    for (Collider* c : queuedColliders) {
        c->queued_ = false;
        c->system_ = nullptr;
    }
    for (Rigidbody* rb : queuedRigids) {
        rb->queued_ = false;
        rb->system_ = nullptr;
    }
    // The records are destroyed after this body and before dw, since they are declared later;
    // their Bullet objects must leave the world first, or dw would be left with dangling pointers.
    // Members have no object of their own.
    for (auto& cr : colliders) {
        if (cr->own) dw.removeCollisionObject(cr->own.get());
        cr->collider->system_ = nullptr;
        cr->collider->rec_ = nullptr;
    }
    for (auto& r : rigids) {
        dw.removeRigidBody(r->body.get());
        r->rb->system_ = nullptr;
        r->rb->rec_ = nullptr;
    }
}

void Impl::Refilter(btCollisionObject* obj) {
    // Bullet makes the proxy anew, which drops its pairs and sends those it finds again through
    // the pair filter. An object without a proxy is not in the world and needs nothing.
    if (obj->getBroadphaseHandle()) dw.refreshBroadphaseProxy(obj);
}

void Impl::RefilterAll() {
    for (auto& cr : colliders)
        if (cr->own) Refilter(cr->own.get());
    for (auto& r : rigids) {
        Refilter(r->body.get());
        r->body->activate(true);
    }
}

// ---------------------------------------------------------------- registration

RigidRec* Impl::FindRigid(const GameObject* o) const {
    // The object itself is looked at first, then its parents, so the nearest body wins. With no
    // bodies at all the walk up is skipped.
    if (rigidByObject.empty()) return nullptr;
    for (; o; o = o->parent())
        if (auto it = rigidByObject.find(o); it != rigidByObject.end()) return it->second;
    return nullptr;
}

void Impl::Enqueue(Collider* c) {
    if (c->rec_ || c->queued_) return;
    c->queued_ = true;
    c->system_ = owner;
    queuedColliders.push_back(c);
}

void Impl::Enqueue(Rigidbody* rb) {
    if (rb->rec_ || rb->queued_) return;
    rb->queued_ = true;
    rb->system_ = owner;
    queuedRigids.push_back(rb);
}

void Impl::Flush() {
    if (queuedColliders.empty() && queuedRigids.empty()) return;
    // Bodies first, so their colliders join them at once.
    std::vector<Rigidbody*> rbs = std::move(queuedRigids);
    // A moved-from vector has unspecified contents, so clear() makes it surely empty. Whatever is
    // queued while the local list is worked off waits for the next Flush.
    queuedRigids.clear();
    for (Rigidbody* rb : rbs) {
        rb->queued_ = false;
        AddRigid(rb);
    }
    std::vector<Collider*> cs = std::move(queuedColliders);
    queuedColliders.clear();
    for (Collider* c : cs) {
        c->queued_ = false;
        AddCollider(c);
    }
    // Rebuilding waits until all are in: a body that gains ten colliders is marked dirty once and
    // its shape is built once.
    FlushBodies();
}

void Impl::AddCollider(Collider* c) {
    if (c->rec_) return;
    auto rec = std::make_unique<ColliderRec>();
    ColliderRec* cr = rec.get();
    cr->collider = c;
    cr->id = c->instanceId();
    cr->slot = colliders.size();
    cr->trigger = c->isTrigger;
    cr->character = c->movesAsKinematicBody_;
    GameObject* o = c->gameObject();
    cr->layer = o->layer;
    cr->objPose = WorldPose(o, &cr->chain);
    cr->desc = c->shapeDesc();
    cr->builtScale = glm::abs(cr->objPose.scale);
    cr->shape = BuildShape(cr->desc, cr->builtScale);
    cr->shape->setUserPointer(cr);
    cr->world = ColliderXf(cr->objPose, c->center);
    cr->motion.moved = nullptr;
    // Records are held by pointer, so cr stays valid when the vector grows or SwapRemove shuffles
    // it; Bullet's user pointers rely on that.
    colliders.push_back(std::move(rec));
    c->system_ = owner;
    c->rec_ = cr;
    Attach(cr);
}

void Impl::RemoveCollider(Collider* c) {
    if (c->queued_) {
        std::erase(queuedColliders, c);
        c->queued_ = false;
        c->system_ = nullptr;
    }
    ColliderRec* cr = c->rec_;
    if (!cr) return;
    ForgetPairs(cr, c->alive());
    Detach(cr);
    // The body's shape, single or compound, still points at cr's shape after Detach. FlushBodies
    // gives the body a new one, and only then may SwapRemove free the record.
    FlushBodies();
    ForgetAwake(cr);
    c->rec_ = nullptr;
    c->system_ = nullptr;
    SwapRemove(colliders, cr);
}

void Impl::AddRigid(Rigidbody* rb) {
    if (rb->rec_) return;
    auto rec = std::make_unique<RigidRec>();
    RigidRec* r = rec.get();
    r->rb = rb;
    r->id = rb->instanceId();
    r->slot = rigids.size();
    GameObject* o = rb->gameObject();
    Pose p = WorldPose(o, &r->chain);
    r->objXf = ToXf(p.position, p.rotation);
    r->motion.rec = r;
    r->motion.moved = &moved;
    r->motion.xf = r->objXf;
    r->empty.setUserPointer(nullptr);
    // Built at first without mass and with the empty shape; ApplySettings finds r->mass at -1,
    // which no mass it computes can equal, and so fills in the rest.
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, &r->motion, &r->empty);
    r->body = std::make_unique<btRigidBody>(info);
    r->tag.hasBody = true;
    r->tag.rigid = r;
    r->tag.layer = o->layer;
    r->body->setUserPointer(&r->tag);
    r->kinematic = rb->isKinematic;
    rigids.push_back(std::move(rec));
    rigidByObject[o] = r;
    rb->system_ = owner;
    rb->rec_ = r;
    ApplySettings(r, lastDt);  // adds the body to the world
    if (r->dynamic()) {
        r->body->setLinearVelocity(ToBt(rb->velocity_));
        r->body->setAngularVelocity(ToBt(rb->angularVelocity_));
    }
    // Colliders below take this body as theirs (those below a nearer body keep that one).
    for (Collider* c : o->GetComponentsInChildren<Collider>(true))
        if (c->rec_ && c->system_ == owner) Attach(c->rec_);
    MarkDirty(r);
}

void Impl::RemoveRigid(Rigidbody* rb) {
    if (rb->queued_) {
        std::erase(queuedRigids, rb);
        rb->queued_ = false;
        rb->system_ = nullptr;
    }
    RigidRec* r = rb->rec_;
    if (!r) return;
    rb->velocity_ = FromBt(r->body->getLinearVelocity());
    rb->angularVelocity_ = FromBt(r->body->getAngularVelocity());
    // The entry may by now belong to a later body on the same object, so it is erased only when it
    // is still this one.
    if (auto it = rigidByObject.find(rb->gameObject()); it != rigidByObject.end() && it->second == r)
        rigidByObject.erase(it);
    std::vector<ColliderRec*> attached = r->members;
    attached.insert(attached.end(), r->riders.begin(), r->riders.end());
    for (ColliderRec* cr : attached) Detach(cr);
    // Must follow the Detach calls, as each member's Detach marks r dirty again; a pointer left in
    // the list would outlive the record freed below.
    std::erase(dirtyRigids, r);
    dw.removeRigidBody(r->body.get());
    rb->rec_ = nullptr;
    rb->system_ = nullptr;
    SwapRemove(rigids, r);
    // The body may have carried them since they were last placed.
    for (ColliderRec* cr : attached) {
        cr->objPose = WorldPose(cr->collider->gameObject(), &cr->chain);
        cr->world = ColliderXf(cr->objPose, cr->collider->center);
        // With r out of the map, this may find a body farther up the parents, or none, and then
        // the collider gets a static object.
        Attach(cr);
    }
    FlushBodies();
}

void Impl::MarkDirty(RigidRec* r) {
    if (r->shapeDirty) return;
    r->shapeDirty = true;
    dirtyRigids.push_back(r);
}

void Impl::Attach(ColliderRec* cr) {
    RigidRec* want = cr->character ? nullptr : FindRigid(cr->collider->gameObject());
    Placement where = (want && !cr->trigger) ? Placement::Member : Placement::Own;
    // Nothing to do when the result is the same. A caller that needs a new object anyway, such as
    // Sync on a trigger change, must call Detach first.
    if (cr->placement == where && cr->rigid == want) return;
    Detach(cr);
    cr->rigid = want;
    cr->placement = where;
    if (where == Placement::Member) {
        auto at = std::lower_bound(want->members.begin(), want->members.end(), cr,
                                   [](const ColliderRec* x, const ColliderRec* y) { return x->id < y->id; });
        want->members.insert(at, cr);
        MarkDirty(want);
    } else {
        if (want) want->riders.push_back(cr);
        MakeOwnObject(cr);
    }
}

void Impl::Detach(ColliderRec* cr) {
    if (cr->placement == Placement::Member) {
        std::erase(cr->rigid->members, cr);
        // The body goes on pointing at this shape until FlushBodies runs, so the shape must live
        // until then.
        MarkDirty(cr->rigid);
    } else if (cr->placement == Placement::Own) {
        if (cr->rigid) std::erase(cr->rigid->riders, cr);
        dw.removeCollisionObject(cr->own.get());
        cr->own.reset();
        ForgetAwake(cr);
    }
    cr->placement = Placement::None;
    cr->rigid = nullptr;
    cr->child = -1;
    cr->placed = false;
}

void Impl::MakeOwnObject(ColliderRec* cr) {
    bool moving = cr->rigid || cr->character;
    cr->tag = ObjTag{cr->layer, moving, cr->rigid, cr, false, cr->trigger};
    int noResponse = cr->trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    if (moving) {
        // Riders and characters are kinematic bodies, so what they push sees their speed.
        cr->motion.rec = nullptr;
        cr->motion.xf = cr->world;
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, &cr->motion, cr->shape.get());
        auto body = std::make_unique<btRigidBody>(info);
        body->setCollisionFlags((body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                btCollisionObject::CF_KINEMATIC_OBJECT | noResponse);
        body->setUserPointer(&cr->tag);
        dw.addRigidBody(body.get(), kGroup, kMask);
        // Bullet does not work out a speed from the moves of a kinematic body that has gone to
        // sleep.
        body->forceActivationState(DISABLE_DEACTIVATION);
        cr->own = std::move(body);
    } else {
        auto obj = std::make_unique<btCollisionObject>();
        obj->setCollisionShape(cr->shape.get());
        obj->setWorldTransform(cr->world);
        obj->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | noResponse);
        obj->setUserPointer(&cr->tag);
        dw.addCollisionObject(obj.get(), kGroup, kMask);
        obj->forceActivationState(ISLAND_SLEEPING);  // no per-step box refresh
        cr->own = std::move(obj);
    }
}

void Impl::FlushBodies() {
    while (!dirtyRigids.empty()) {
        RigidRec* r = dirtyRigids.back();
        dirtyRigids.pop_back();
        r->shapeDirty = false;
        RebuildBodyShape(r);
    }
    // Only now has each marked body let go of the old shapes; freeing them earlier would leave a
    // compound with dangling children.
    retiredShapes.clear();
}

void Impl::RebuildBodyShape(RigidRec* r) {
    GameObject* o = r->rb->gameObject();
    Pose p = WorldPose(o, &r->chain);
    r->objXf = ToXf(p.position, p.rotation);
    btTransform inv = r->objXf.inverse();
    for (ColliderRec* m : r->members) {
        m->objPose = WorldPose(m->collider->gameObject(), &m->chain);
        m->world = ColliderXf(m->objPose, m->collider->center);
        m->local = inv * m->world;
    }
    btCollisionShape* shape = &r->empty;
    r->compound.reset();
    r->offset = btTransform::getIdentity();
    if (r->members.size() == 1) {
        ColliderRec* m = r->members[0];
        m->child = -1;
        shape = m->shape.get();
        // A single shape is used directly, so the body frame is the collider's frame: with a
        // center of (0, 1, 0) and no scale or rotation the Bullet body sits 1 above the object.
        // With several, offset stays identity and the body's origin, Bullet's centre of mass, is
        // the object's origin.
        r->offset = m->local;
    } else if (r->members.size() > 1) {
        r->compound = std::make_unique<btCompoundShape>(r->members.size() > 8);
        for (size_t i = 0; i < r->members.size(); ++i) {
            r->members[i]->child = static_cast<int>(i);
            r->compound->addChildShape(r->members[i]->local, r->members[i]->shape.get());
        }
        shape = r->compound.get();
    }
    btRigidBody* b = r->body.get();
    bool inWorld = b->getBroadphaseHandle() != nullptr;
    // Leaving the world drops the pairs and contacts made with the old shape. ApplySettings adds
    // the body back, as the mass of -1 set below forces its full branch.
    if (inWorld) dw.removeRigidBody(b);
    b->setCollisionShape(shape);
    r->mass = -1.0f;  // mass and inertia again for the new shape
    btTransform xf = r->objXf * r->offset;
    b->setWorldTransform(xf);
    // Without this, Bullet would take the change of body frame for a movement and give a kinematic
    // body a speed.
    b->setInterpolationWorldTransform(xf);
    r->motion.xf = xf;
    r->tag.layer = o->layer;
    ApplySettings(r, lastDt);
    if (!inWorld && !b->getBroadphaseHandle()) {
        dw.addRigidBody(b, kGroup, kMask);
        if (r->kinematic) b->forceActivationState(DISABLE_DEACTIVATION);
    }
    b->activate(true);
}

void Impl::RebuildShape(ColliderRec* cr, const Vec3& scale) {
    cr->desc = cr->collider->shapeDesc();
    cr->builtScale = scale;
    auto fresh = BuildShape(cr->desc, scale);
    fresh->setUserPointer(cr);
    retiredShapes.push_back(std::move(cr->shape));  // a body's compound may still hold it
    cr->shape = std::move(fresh);
    if (cr->placement == Placement::Own) {
        btCollisionObject* obj = cr->own.get();
        obj->setCollisionShape(cr->shape.get());
        if (obj->getBroadphaseHandle())
            broadphase.getOverlappingPairCache()->cleanProxyFromPairs(obj->getBroadphaseHandle(), &dispatcher);
        dw.updateSingleAabb(obj);
    } else if (cr->placement == Placement::Member) {
        MarkDirty(cr->rigid);
    }
}

// Settings of the component, given to Bullet when they changed. Adds the body to the world
// when it is not in it.
void Impl::ApplySettings(RigidRec* r, float dt) {
    Rigidbody* rb = r->rb;
    btRigidBody* b = r->body.get();
    bool wasIn = b->getBroadphaseHandle() != nullptr;
    bool kindChanged = rb->isKinematic != r->kinematic;
    // Bullet takes zero mass as static, so a dynamic body gets at least a tiny mass. The result
    // also cannot equal the -1 that asks for a full pass.
    float mass = std::max(rb->mass, 1e-7f);
    if (kindChanged || mass != r->mass) {
        if (wasIn) dw.removeRigidBody(b);
        r->kinematic = rb->isKinematic;
        r->tag.dynamic = !r->kinematic;
        r->mass = mass;
        int flags = b->getCollisionFlags() &
                    ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
        if (r->kinematic) {
            b->setMassProps(0.0f, btVector3(0, 0, 0));
            b->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
            b->setLinearVelocity(btVector3(0, 0, 0));
            b->setAngularVelocity(btVector3(0, 0, 0));
        } else {
            btVector3 inertia(0, 0, 0);
            // The empty shape has no inertia to compute; zero leaves the body unaffected by
            // torque.
            if (b->getCollisionShape() != &r->empty) b->getCollisionShape()->calculateLocalInertia(mass, inertia);
            b->setMassProps(mass, inertia);
            b->setCollisionFlags(flags);
        }
        b->updateInertiaTensor();
        r->useGravity = !rb->useGravity;  // gravity again below: adding resets it
        dw.addRigidBody(b, kGroup, kMask);
        if (r->kinematic) {
            b->forceActivationState(DISABLE_DEACTIVATION);
        } else {
            b->forceActivationState(ACTIVE_TAG);
            b->activate(true);
        }
        // Constraints are set per kind too.
        r->constraints = ~rb->constraints;
    } else if (!wasIn) {
        dw.addRigidBody(b, kGroup, kMask);
        if (r->kinematic) b->forceActivationState(DISABLE_DEACTIVATION);
    }
    if (rb->useGravity != r->useGravity) {
        r->useGravity = rb->useGravity;
        if (r->useGravity) {
            b->setFlags(b->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            b->setGravity(dw.getGravity());
        } else {
            b->setFlags(b->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            b->setGravity(btVector3(0, 0, 0));
        }
        b->activate(true);
    }
    // dt is compared too because DragToDamping depends on it; a new step length needs new damping
    // even if the drag is the same.
    if (rb->drag != r->drag || rb->angularDrag != r->angularDrag || dt != r->dampingDt) {
        r->drag = rb->drag;
        r->angularDrag = rb->angularDrag;
        r->dampingDt = dt;
        b->setDamping(DragToDamping(rb->drag, dt), DragToDamping(rb->angularDrag, dt));
    }
    if (rb->constraints != r->constraints) {
        r->constraints = rb->constraints;
        uint32_t c = r->constraints;
        b->setLinearFactor(
            btVector3((c & kFreezePositionX) ? 0 : 1, (c & kFreezePositionY) ? 0 : 1, (c & kFreezePositionZ) ? 0 : 1));
        b->setAngularFactor(
            btVector3((c & kFreezeRotationX) ? 0 : 1, (c & kFreezeRotationY) ? 0 : 1, (c & kFreezeRotationZ) ? 0 : 1));
        b->activate(true);
    }
    int layer = rb->gameObject()->layer;
    if (layer != r->tag.layer) {
        r->tag.layer = layer;
        Refilter(b);
        b->activate(true);  // a body at rest must notice what it no longer touches
    }
}

// ---------------------------------------------------------------- stepping

void Impl::PlaceBody(RigidRec* r, const btTransform& objXf, bool teleport) {
    btRigidBody* b = r->body.get();
    btTransform xf = objXf * r->offset;
    r->objXf = objXf;
    r->motion.xf = xf;
    b->setWorldTransform(xf);
    // A teleport moves the interpolation transform as well, so no speed comes of it. Otherwise the
    // old one stays, and Bullet derives a kinematic body's speed from the difference.
    if (teleport) {
        b->setInterpolationWorldTransform(xf);
        b->activate(true);
    }
    dw.updateSingleAabb(b);
}

void Impl::PlaceCollider(ColliderRec* cr) {
    const Vec3& center = cr->collider->center;
    // Unmoved and unchanged: nothing to do, unless it sits on a child of a body, whose place
    // in the body follows the body too.
    if (cr->placed && center == cr->placedCenter && SamePose(cr->objPose, cr->placedPose) &&
        (cr->placement == Placement::Own ||
         (cr->placement == Placement::Member && cr->collider->gameObject() == cr->rigid->rb->gameObject())))
        return;
    cr->placed = true;
    cr->placedPose = cr->objPose;
    cr->placedCenter = center;
    btTransform xf = ColliderXf(cr->objPose, center);
    if (cr->placement == Placement::Own) {
        btCollisionObject* obj = cr->own.get();
        if (!SameXf(xf, cr->world)) {
            cr->world = xf;
            obj->setWorldTransform(xf);
            if (cr->rigid || cr->character) {
                cr->motion.xf = xf;  // kinematic: Bullet takes its speed from this move
            } else if (cr->awakeSlot >= 0) {
                awakeMoved[static_cast<size_t>(cr->awakeSlot)] = syncs;
            } else {
                // A moved static object takes part in the next step's narrow phase even
                // next to sleeping bodies.
                cr->awakeSlot = static_cast<int>(awakeStatics.size());
                awakeStatics.push_back(cr);
                awakeMoved.push_back(syncs);
                obj->forceActivationState(ACTIVE_TAG);
            }
            dw.updateSingleAabb(obj);
        }
    } else if (cr->placement == Placement::Member) {
        cr->world = xf;
        RigidRec* r = cr->rigid;
        // Uses the body's objXf, which is why Sync places the bodies before their members.
        btTransform local = r->objXf.inverse() * xf;
        if (!SameXf(local, cr->local)) {
            cr->local = local;
            if (cr->child >= 0) {
                r->compound->updateChildTransform(cr->child, local, true);
                dw.updateSingleAabb(r->body.get());
            } else {
                // The single shape's frame is the body's frame, so moving the collider means
                // moving the Bullet body while the object stays put. It goes as a teleport, so the
                // shift gives no speed.
                r->offset = local;
                PlaceBody(r, r->objXf, true);
            }
            r->body->activate(true);
        }
    }
}

void Impl::Sync() {
    Flush();
    if (owner->reportKinematicContacts != kinematicContacts) {
        kinematicContacts = owner->reportKinematicContacts;
        RefilterAll();
    }
    // Counted before this pass places any collider, so a stamp in awakeMoved equal to syncs means
    // moved in this pass.
    ++syncs;

    // Colliders: re-parenting, trigger changes, layer and shape changes.
    for (size_t i = 0; i < colliders.size(); ++i) {
        PrefetchCollider(i);
        ColliderRec* cr = colliders[i].get();
        Collider* c = cr->collider;
        GameObject* o = c->gameObject();
        uintptr_t chain;
        cr->objPose = WorldPose(o, &chain);
        if (chain != cr->chain || c->isTrigger != cr->trigger) {
            cr->chain = chain;
            cr->trigger = c->isTrigger;
            // A trigger flag change needs a new object: build it from scratch.
            Detach(cr);
            // Detach also defeats Attach's early return, which would keep the old object when only
            // the trigger flag changed on a collider without a body. The new object starts at the
            // old placement; PlaceCollider below moves it.
            Attach(cr);
        }
        Vec3 scale = glm::abs(cr->objPose.scale);
        if (scale != cr->builtScale || !(c->shapeDesc() == cr->desc)) RebuildShape(cr, scale);
        if (o->layer != cr->layer) {
            cr->layer = o->layer;
            if (cr->placement == Placement::Own) {
                cr->tag.layer = cr->layer;
                Refilter(cr->own.get());
            }
        }
        // A collider with an object of its own is placed from its pose alone, while its record
        // is at hand; a body's members wait for the body.
        if (cr->placement == Placement::Own) PlaceCollider(cr);
    }
    // Has to precede the loop over bodies, which places them with the offset that a rebuild may
    // change.
    FlushBodies();

    // Bodies: settings, then placement. A kinematic body goes where its transform (or
    // MovePosition) says; a dynamic body only when its transform was moved by someone else.
    for (size_t i = 0; i < rigids.size(); ++i) {
        RigidRec* r = rigids[i].get();
        Rigidbody* rb = r->rb;
        ApplySettings(r, lastDt);
        Pose p = WorldPose(rb->gameObject());
        btTransform objXf = ToXf(p.position, p.rotation);
        bool target = rb->hasMoveTarget_ || rb->hasRotateTarget_;
        // A missing half of the target is filled in: without a rotation target the transform's
        // rotation stays, without a position target the last known position is used. Both flags
        // are cleared, so a target serves one Sync.
        if (target) {
            btTransform cur = r->objXf;
            if (rb->hasMoveTarget_)
                objXf.setOrigin(ToBt(rb->moveTarget_));
            else
                objXf.setOrigin(cur.getOrigin());
            if (rb->hasRotateTarget_) objXf.setRotation(ToBt(glm::normalize(rb->rotateTarget_)));
            rb->hasMoveTarget_ = rb->hasRotateTarget_ = false;
            r->writeTarget = r->kinematic;
        }
        // Works because WriteBack stores the pose as read back from the transform: an untouched
        // one compares equal to the last bit. Dynamic bodies jump as a teleport; kinematic ones do
        // not, so their move becomes speed.
        if (!SameXf(objXf, r->objXf)) PlaceBody(r, objXf, r->dynamic());
    }

    // The members' placement, now that bodies are placed.
    for (size_t i = 0; i < colliders.size(); ++i)
        if (colliders[i]->placement == Placement::Member) PlaceCollider(colliders[i].get());
    SleepUnmovedStatics();
}

// A crowd's records, components, objects and Bullet objects lie all over the heap, and the
// walk over them waited on memory at nearly every one. Three turns of look-ahead: the record,
// then what it points at, then what those point at.
void Impl::PrefetchCollider(size_t i) const {
    // At i = 0 this fetches record 24, what record 16 points at, and what those objects of record
    // 8 point at in turn. Each turn reads fields fetched eight steps earlier. Only timing depends
    // on it: near the end of the list the fetches are just left out.
    constexpr size_t kAhead = 8;
    const size_t n = colliders.size();
    if (i + 3 * kAhead < n) {
        // The fields the walk reads run from the start of the record up to `local`.
        const ColliderRec* cr = colliders[i + 3 * kAhead].get();
        PrefetchBytes(
            cr, static_cast<size_t>(reinterpret_cast<const char*>(&cr->local) - reinterpret_cast<const char*>(cr)));
    }
    if (i + 2 * kAhead < n) {
        const ColliderRec* cr = colliders[i + 2 * kAhead].get();
        Prefetch(cr->collider);
        Prefetch(cr->own.get());
        Prefetch(cr->shape.get());
    }
    if (i + kAhead < n) {
        const ColliderRec* cr = colliders[i + kAhead].get();
        PrefetchBytes(&cr->collider->gameObject()->transform, sizeof(Transform));
        if (cr->own) Prefetch(cr->own->getBroadphaseHandle());
    }
}

// Statics moved at an earlier step go back to rest unless they moved again at this one. Those
// that keep moving (a walking crowd) are not touched at all.
void Impl::SleepUnmovedStatics() {
    for (size_t i = 0; i < awakeStatics.size();) {
        if (awakeMoved[i] == syncs) {
            ++i;
            continue;
        }
        ColliderRec* cr = awakeStatics[i];
        if (cr->own) cr->own->forceActivationState(ISLAND_SLEEPING);
        // i is not advanced, since ForgetAwake moves the last entry into this place and it has yet
        // to be looked at.
        ForgetAwake(cr);
    }
}

void Impl::ForgetAwake(ColliderRec* cr) {
    // Of slots 0 to 3, forgetting 1 moves entry 3 into slot 1, in both parallel vectors. A
    // collider that is not awake has slot -1 and is left alone, so a second call changes nothing.
    if (cr->awakeSlot < 0) return;
    const size_t i = static_cast<size_t>(cr->awakeSlot);
    awakeStatics[i] = awakeStatics.back();
    awakeMoved[i] = awakeMoved.back();
    awakeStatics[i]->awakeSlot = static_cast<int>(i);
    awakeStatics.pop_back();
    awakeMoved.pop_back();
    // Set last: when cr is itself the final entry, the code above has just written its old slot
    // back into it.
    cr->awakeSlot = -1;
}

void Impl::WriteBack() {
    // Dynamic bodies Bullet moved this step.
    for (RigidRec* r : moved) {
        r->moved = false;
        if (r->kinematic) continue;
        // Undoes PlaceBody's product: with an offset of (0, 1, 0) and no rotation, a Bullet body
        // at y = 3 puts the object at y = 2.
        btTransform objXf = r->motion.xf * r->offset.inverse();
        Transform& t = r->rb->gameObject()->transform;
        t.SetPosition(FromBt(objXf.getOrigin()));
        t.SetRotation(FromBt(objXf.getRotation()));
        // Keep what the transform now reads, so an untouched transform is not taken for a
        // teleport at the next step.
        Pose p = WorldPose(r->rb->gameObject());
        r->objXf = ToXf(p.position, p.rotation);
        // Bullet's boxes cover where the body was expected to go before contacts turned it;
        // queries until the next step need them where it is.
        dw.updateSingleAabb(r->body.get());
    }
    moved.clear();
    // Kinematic bodies moved by MovePosition.
    for (auto& rec : rigids) {
        RigidRec* r = rec.get();
        if (!r->writeTarget) continue;
        r->writeTarget = false;
        Transform& t = r->rb->gameObject()->transform;
        t.SetPosition(FromBt(r->objXf.getOrigin()));
        t.SetRotation(FromBt(r->objXf.getRotation()));
        Pose p = WorldPose(r->rb->gameObject());
        r->objXf = ToXf(p.position, p.rotation);
    }
}

// Forces wait for the step; they are given to Bullet just before it.
void Impl::ApplyPending(RigidRec* r, float dt) {
    Rigidbody* rb = r->rb;
    btRigidBody* b = r->body.get();
    bool any = rb->pendingForce_ != Vec3(0.0f) || rb->pendingTorque_ != Vec3(0.0f) || rb->pendingAccel_ != Vec3(0.0f) ||
               rb->pendingAngularAccel_ != Vec3(0.0f) || rb->pendingImpulse_ != Vec3(0.0f) ||
               rb->pendingAngularImpulse_ != Vec3(0.0f) || rb->pendingDv_ != Vec3(0.0f) || rb->pendingDw_ != Vec3(0.0f);
    if (any && r->dynamic()) {
        // Bullet divides forces by mass, so accelerations are multiplied by it first: 3 on a mass
        // of 2 goes in as a force of 6. Angular acceleration skips the inertia and is turned into
        // a velocity change with dt.
        b->applyCentralForce(ToBt(rb->pendingForce_ + rb->pendingAccel_ * r->mass));
        b->applyTorque(ToBt(rb->pendingTorque_));
        b->applyCentralImpulse(ToBt(rb->pendingImpulse_));
        b->applyTorqueImpulse(ToBt(rb->pendingAngularImpulse_));
        b->setLinearVelocity(b->getLinearVelocity() + ToBt(rb->pendingDv_));
        b->setAngularVelocity(b->getAngularVelocity() + ToBt(rb->pendingDw_ + rb->pendingAngularAccel_ * dt));
        b->activate(true);
    }
    // Cleared for kinematic bodies too, so that forces given meanwhile do not all burst out when
    // the body turns dynamic.
    rb->pendingForce_ = rb->pendingTorque_ = rb->pendingAccel_ = rb->pendingAngularAccel_ = Vec3(0.0f);
    rb->pendingImpulse_ = rb->pendingAngularImpulse_ = rb->pendingDv_ = rb->pendingDw_ = Vec3(0.0f);
    r->preVelocity = FromBt(b->getLinearVelocity());
}

}  // namespace detail

// ---------------------------------------------------------------- the system

PhysicsSystem::PhysicsSystem() : PhysicsSystem(World::Current()) {}

PhysicsSystem::PhysicsSystem(World& world) : impl_(std::make_unique<Impl>(this, &world)) {
    // Bodies first, so the colliders enabled before this system find them.
    for (Rigidbody* rb : world.FindObjectsOfType<Rigidbody>()) impl_->Enqueue(rb);
    for (Collider* c : world.FindObjectsOfType<Collider>()) impl_->Enqueue(c);
}

PhysicsSystem::~PhysicsSystem() = default;

void PhysicsSystem::FixedStep(float dt) {
    if (dt <= 0.0f) return;
    auto& m = *impl_;
    m.lastDt = dt;
    m.Sync();
    for (auto& r : m.rigids) m.ApplyPending(r.get(), dt);
    // With zero substeps allowed, Bullet advances by exactly dt in a single step, without its own
    // clock or interpolation.
    m.dw.stepSimulation(dt, 0);
    m.WriteBack();
    // Comes after WriteBack, so event handlers see the transforms as the step left them.
    m.CollectAndSendEvents();
}

void PhysicsSystem::SyncTransforms() { impl_->Sync(); }

void PhysicsSystem::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    auto& m = *impl_;
    bool was = !m.LayersCollide(a, b);
    if (was == ignore) return;
    if (ignore) {
        // LayersCollide reads just one row, so both are kept equal: for layers 2 and 5, bit 5 of
        // ignore[2] and bit 2 of ignore[5].
        m.ignore[a] |= 1u << b;
        m.ignore[b] |= 1u << a;
    } else {
        m.ignore[a] &= ~(1u << b);
        m.ignore[b] &= ~(1u << a);
    }
    m.RefilterAll();  // pairs already found were let through by the old matrix
}

bool PhysicsSystem::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return !impl_->LayersCollide(a, b);
}

Vec3 PhysicsSystem::gravity() const { return detail::FromBt(impl_->dw.getGravity()); }

void PhysicsSystem::SetGravity(const Vec3& g) {
    impl_->dw.setGravity(detail::ToBt(g));
    for (auto& r : impl_->rigids) r->body->activate(true);
}

// Queued components are counted as well, so the number does not wait for the next Flush.
size_t PhysicsSystem::colliderCount() const { return impl_->colliders.size() + impl_->queuedColliders.size(); }
size_t PhysicsSystem::bodyCount() const { return impl_->rigids.size() + impl_->queuedRigids.size(); }

}  // namespace engine
