// Ray casts, sphere sweeps and overlap tests against the Bullet world.
#include <algorithm>
#include <cmath>

#include "platform/physics/physics_impl.h"

namespace engine {
namespace detail {
namespace {

// Ray tests are exact for the three shapes, so they are done here rather than by Bullet's
// general convex cast, which is slower and a little off; Bullet's tree finds the candidates.
// A ray that starts inside a shape does not hit it.
struct RayShapeHit {
    float t;
    btVector3 normal;  // local
};

// Solves the sphere equation for a unit d, so the squared term has no factor: b is half the linear
// coefficient and cc the constant. A ray from x = -5 along +x at a unit sphere at the origin has b
// = -5, cc = 24, disc = 1 and t = 5 - 1 = 4. An origin exactly on the surface counts as inside.
bool RaySphere(const btVector3& o, const btVector3& d, const btVector3& c, float r, RayShapeHit& out) {
    btVector3 oc = o - c;
    float b = oc.dot(d);
    float cc = oc.length2() - r * r;
    if (cc <= 0.0f) return false;  // inside
    float disc = b * b - cc;
    if (disc < 0.0f) return false;
    float t = -b - std::sqrt(disc);
    if (t < 0.0f) return false;
    out.t = t;
    out.normal = (oc + d * t) / r;
    return true;
}

// Slab test: the ray is inside the box where its spans between the three pairs of faces overlap,
// from the latest entry tmin to the earliest exit tmax. From x = -5 along +x against half extents
// of 1, the x faces give 4 and 6, the other two axes are only checked for containment, and the hit
// is at 4 with normal -x.
bool RayBox(const btVector3& o, const btVector3& d, const btVector3& h, RayShapeHit& out) {
    float tmin = -BT_LARGE_FLOAT, tmax = BT_LARGE_FLOAT;
    int axis = -1;
    float sign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these faces does not cross them, so the origin must already lie
        // between them; dividing by such a component would give huge or undefined spans.
        if (std::abs(d[i]) < 1e-12f) {
            if (o[i] < -h[i] || o[i] > h[i]) return false;
            continue;
        }
        float inv = 1.0f / d[i];
        float t1 = (-h[i] - o[i]) * inv, t2 = (h[i] - o[i]) * inv;
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tmin) {
            tmin = t1;
            axis = i;
            sign = d[i] > 0.0f ? -1.0f : 1.0f;
        }
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    // An origin on a face with the ray heading inwards gives tmin = 0 and counts as a hit at
    // distance 0, unlike on a sphere or capsule.
    if (axis < 0 || tmin < 0.0f) return false;  // inside, or behind
    out.t = tmin;
    out.normal = btVector3(0, 0, 0);
    out.normal[axis] = sign;
    return true;
}

// halfHeight is half the cylinder between the cap centres, not half the whole capsule. The nearest
// of three candidates wins: the side and the two cap spheres. With up = y, r = 0.5 and halfHeight
// = 1, a ray from x = -5 along +x meets the side at t = 4.5.
bool RayCapsule(const btVector3& o, const btVector3& d, int up, float r, float halfHeight, RayShapeHit& out) {
    // Inside: closer to the core segment than the radius.
    btVector3 onAxis(0, 0, 0);
    onAxis[up] = std::clamp(o[up], -halfHeight, halfHeight);
    if ((o - onAxis).length2() <= r * r) return false;
    bool found = false;
    // The side: the infinite cylinder, kept where it lies between the caps.
    btVector3 op = o, dp = d;
    op[up] = 0.0f;
    dp[up] = 0.0f;
    // Dropping the axis component can leave dp shorter than a unit vector, so a stays in the
    // quadratic; in return t still measures distance along the full ray, and y can be taken from
    // it. A ray along the axis has a near 0 and can only meet the caps.
    float a = dp.length2();
    if (a > 1e-12f) {
        float b = op.dot(dp), c = op.length2() - r * r;
        float disc = b * b - a * c;
        if (disc >= 0.0f) {
            float t = (-b - std::sqrt(disc)) / a;
            float y = o[up] + t * d[up];
            if (t >= 0.0f && y >= -halfHeight && y <= halfHeight) {
                out.t = t;
                out.normal = (op + dp * t) / r;
                found = true;
            }
        }
    }
    // The caps.
    for (float end : {-halfHeight, halfHeight}) {
        btVector3 c(0, 0, 0);
        c[up] = end;
        RayShapeHit h;
        if (RaySphere(o, d, c, r, h) && (!found || h.t < out.t)) {
            // Only the outer half of a cap sphere belongs to the capsule.
            float y = o[up] + h.t * d[up];
            // Straight down from y = 5 onto a capsule with r = 0.5 and halfHeight = 1, the lower
            // sphere is entered at y = -0.5, which is inside the cylinder, and is refused; the
            // upper one is entered at y = 1.5, past its centre at 1, and gives t = 3.5.
            if ((end < 0.0f) ? y <= end : y >= end) {
                out = h;
                found = true;
            }
        }
    }
    return found;
}

// Distance along the unit ray to the shape placed at xf, if it is hit.
bool RayShape(const btCollisionShape* s, const btTransform& xf, const btVector3& from, const btVector3& dir,
              RayShapeHit& out) {
    // The placement only turns and shifts, without scale, so d stays a unit vector and the local t
    // is the world distance too. The transpose of a rotation is its inverse.
    btVector3 o = xf.invXform(from);
    btVector3 d = xf.getBasis().transpose() * dir;
    bool hit = false;
    switch (s->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            hit = RayBox(o, d, static_cast<const btBoxShape*>(s)->getHalfExtentsWithMargin(), out);
            break;
        case SPHERE_SHAPE_PROXYTYPE:
            hit = RaySphere(o, d, btVector3(0, 0, 0), static_cast<const btSphereShape*>(s)->getRadius(), out);
            break;
        case CAPSULE_SHAPE_PROXYTYPE: {
            auto* c = static_cast<const btCapsuleShape*>(s);
            hit = RayCapsule(o, d, c->getUpAxis(), c->getRadius(), c->getHalfHeight(), out);
            break;
        }
        default: break;
    }
    if (hit) out.normal = xf.getBasis() * out.normal;
    return hit;
}

struct RayCallback : btBroadphaseRayCallback {
    const Impl& impl;
    int32_t mask;
    bool triggers;
    bool all;
    btVector3 from, dir;
    float length;
    std::vector<Found> hits;                  // the nearest only, unless `all`
    const Physics::RayStop* stops = nullptr;  // nearest mode: hits it lets through are skipped

    RayCallback(const Impl& i, int32_t m, bool t, bool a, const btVector3& f, const btVector3& d, float len)
        : impl(i), mask(m), triggers(t), all(a), from(f), dir(d), length(len) {
        for (int k = 0; k < 3; ++k) {
            m_rayDirectionInverse[k] = d[k] == 0.0f ? BT_LARGE_FLOAT : 1.0f / d[k];
            m_signs[k] = m_rayDirectionInverse[k] < 0.0f;
        }
        m_lambda_max = len;
    }

    // Equal fractions go to the collider with the smaller id, so the answer does not depend on the
    // order in which the tree yields its candidates. The fraction is relative to `length`; ToHit
    // multiplies it back.
    void Test(ColliderRec* c, const btCollisionShape* s, const btTransform& xf) {
        if (!c || !impl.Accept(c, mask, triggers)) return;
        RayShapeHit h;
        if (!RayShape(s, xf, from, dir, h) || h.t > length) return;
        Found f{c, h.t / length, h.normal};
        if (all) {
            hits.push_back(f);
        } else if (hits.empty() || f.fraction < hits[0].fraction ||
                   (f.fraction == hits[0].fraction && c->id < hits[0].collider->id)) {
            // Asked only of hits nearer than the best so far.
            if (stops && !(*stops)(*c->collider->gameObject())) return;
            // A hit refused by the predicate returns before this line, so it neither becomes the
            // best nor shortens the ray, and colliders behind it are still found.
            hits.assign(1, f);
            // Nothing beyond can come nearer; a hair more keeps an equally near one with a
            // smaller id in the running.
            m_lambda_max = h.t + 1e-4f;
        }
    }

    bool process(const btBroadphaseProxy* proxy) override {
        auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto* tag = static_cast<const ObjTag*>(obj->getUserPointer());
        if (!tag) return true;
        const btCollisionShape* s = obj->getCollisionShape();
        if (s->isCompound()) {
            auto* comp = static_cast<const btCompoundShape*>(s);
            for (int i = 0; i < comp->getNumChildShapes(); ++i)
                Test(static_cast<ColliderRec*>(comp->getChildShape(i)->getUserPointer()), comp->getChildShape(i),
                     obj->getWorldTransform() * comp->getChildTransform(i));
        } else {
            Test(static_cast<ColliderRec*>(s->getUserPointer()), s, obj->getWorldTransform());
        }
        return true;
    }
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    const Impl& impl;
    const btCollisionObject* query;
    int32_t mask;
    bool triggers;
    std::vector<ColliderRec*> found;

    OverlapCallback(const Impl& i, const btCollisionObject* q, int32_t m, bool t)
        : impl(i), query(q), mask(m), triggers(t) {}

    bool needsCollision(btBroadphaseProxy* p) const override { return MayAccept(impl, p, mask, triggers); }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        const btCollisionObjectWrapper* other = w0->getCollisionObject() == query ? w1 : w0;
        // A compound's child arrives with the child's own shape.
        auto* c = static_cast<ColliderRec*>(other->getCollisionShape()->getUserPointer());
        // Bullet also reports points that are close but still apart, with a positive distance;
        // only touching or penetrating ones count.
        if (c && cp.getDistance() <= 0.0f && impl.Accept(c, mask, triggers)) found.push_back(c);
        return 0;
    }
};

RaycastHit ToHit(const Found& f, const Vec3& origin, const Vec3& dir, float length) {
    RaycastHit h;
    Collider* c = f.collider->collider;
    h.collider = c;
    h.rigidbody = f.collider->rigid ? f.collider->rigid->rb : nullptr;
    h.gameObject = c->gameObject();
    h.transform = &h.gameObject->transform;
    h.distance = f.fraction * length;
    h.point = origin + dir * h.distance;
    btVector3 n = f.normal;
    // A zero normal cannot be normalized, so the hit is then said to face straight back along the
    // ray.
    h.normal = n.length2() > 0 ? FromBt(n.normalized()) : -dir;
    return h;
}

}  // namespace

// Rays without an end stop just past the farthest box in the world, which keeps the hit
// distance as precise as the world's size allows.
float Impl::ClipLength(const Vec3& origin, float maxDistance) const {
    btVector3 lo, hi;
    broadphase.getBroadphaseAabb(lo, hi);
    float far = 0.0f;
    for (int i = 0; i < 8; ++i) {
        Vec3 corner((i & 1) ? hi.x() : lo.x(), (i & 2) ? hi.y() : lo.y(), (i & 4) ? hi.z() : lo.z());
        far = std::max(far, glm::length(corner - origin));
    }
    far += 1.0f;
    // With the farthest corner 40 away, far is 41: a maxDistance of 10 is kept, one of 500 becomes
    // 41. The extra unit keeps a hit on that corner inside the ray, and the length above zero.
    if (!(maxDistance < far)) return far;  // also for infinity and NaN
    return maxDistance;
}

}  // namespace detail

bool PhysicsSystem::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit* hit, float maxDistance,
                            int32_t layerMask, QueryTriggerInteraction triggers) {
    return RaycastUntil(origin, direction, {}, hit, maxDistance, layerMask, triggers);
}

// Only Flush runs here, not Sync: components enabled since the last step take part, but a
// transform changed since then is still tested where Bullet last had it.
bool PhysicsSystem::RaycastUntil(const Vec3& origin, const Vec3& direction, const Physics::RayStop& stops,
                                 RaycastHit* hit, float maxDistance, int32_t layerMask,
                                 QueryTriggerInteraction triggers) {
    auto& m = *impl_;
    m.Flush();
    float len2 = glm::dot(direction, direction);
    // Written as !(x > y) so that NaN fails too, along with a zero direction and a zero or
    // negative distance.
    if (!(len2 > 1e-12f) || !(maxDistance > 0.0f) || m.dw.getNumCollisionObjects() == 0) return false;
    Vec3 dir = direction / std::sqrt(len2);
    float length = m.ClipLength(origin, maxDistance);
    detail::RayCallback cb(m, layerMask, m.HitTriggers(triggers), false, detail::ToBt(origin), detail::ToBt(dir),
                           length);
    if (stops) cb.stops = &stops;  // without one, every hit stops the ray
    m.broadphase.RayTestLayers(detail::ToBt(origin), detail::ToBt(origin + dir * length), cb,
                               static_cast<uint32_t>(layerMask));
    if (cb.hits.empty()) return false;
    if (hit) *hit = detail::ToHit(cb.hits[0], origin, dir, length);
    return true;
}

// The `all` flag leaves m_lambda_max at the full length, so the ray is not shortened, and hits
// stay in the order the tree gave them until the sort by distance, then id.
std::vector<RaycastHit> PhysicsSystem::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                  int32_t layerMask, QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> out;
    auto& m = *impl_;
    m.Flush();
    float len2 = glm::dot(direction, direction);
    if (!(len2 > 1e-12f) || !(maxDistance > 0.0f) || m.dw.getNumCollisionObjects() == 0) return out;
    Vec3 dir = direction / std::sqrt(len2);
    float length = m.ClipLength(origin, maxDistance);
    detail::RayCallback cb(m, layerMask, m.HitTriggers(triggers), true, detail::ToBt(origin), detail::ToBt(dir),
                           length);
    m.broadphase.RayTestLayers(detail::ToBt(origin), detail::ToBt(origin + dir * length), cb,
                               static_cast<uint32_t>(layerMask));
    std::sort(cb.hits.begin(), cb.hits.end(), [](const detail::Found& a, const detail::Found& b) {
        return a.fraction != b.fraction ? a.fraction < b.fraction : a.collider->id < b.collider->id;
    });
    for (const auto& f : cb.hits) out.push_back(detail::ToHit(f, origin, dir, length));
    return out;
}

// cb.direction is left zero, which turns off the facing test in SweepCallback, so surfaces facing
// any way count. The result's distance is how far the centre travels.
bool PhysicsSystem::SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit* hit,
                               float maxDistance, int32_t layerMask, QueryTriggerInteraction triggers) {
    auto& m = *impl_;
    m.Flush();
    float len2 = glm::dot(direction, direction);
    if (!(len2 > 1e-12f) || !(maxDistance > 0.0f) || !(radius > 0.0f) || m.dw.getNumCollisionObjects() == 0)
        return false;
    Vec3 dir = direction / std::sqrt(len2);
    float length = m.ClipLength(origin, maxDistance);
    btSphereShape sphere(radius);
    detail::SweepCallback cb(m, layerMask, m.HitTriggers(triggers));
    btTransform from = detail::ToXf(origin, Quat(1, 0, 0, 0));
    btTransform to = detail::ToXf(origin + dir * length, Quat(1, 0, 0, 0));
    m.dw.convexSweepTest(&sphere, from, to, cb);
    if (!cb.found) return false;
    if (hit) {
        *hit = detail::ToHit(cb.best, origin, dir, length);
        // ToHit's point is the sphere's centre at impact; the contact point replaces it. A sphere
        // of radius 0.5 moving from x = 0 to a wall at x = 5 travels 4.5, and the point is at 5.
        hit->point = detail::FromBt(cb.point);
    }
    return true;
}

namespace detail {

std::vector<Collider*> Impl::Overlap(btCollisionShape& shape, const btTransform& xf, int32_t mask, bool triggers) {
    std::vector<Collider*> out;
    Flush();
    if (dw.getNumCollisionObjects() == 0) return out;
    btCollisionObject query;
    query.setCollisionShape(&shape);
    query.setWorldTransform(xf);
    OverlapCallback cb(*this, &query, mask, triggers);
    dw.contactTest(&query, cb);
    std::sort(cb.found.begin(), cb.found.end(),
              [](const ColliderRec* a, const ColliderRec* b) { return a->id < b->id; });
    // std::unique drops only neighbours that are equal, so the sort must come first: ids 7, 3, 7
    // become 3, 7, 7 and then 3, 7. It also gives callers a fixed order.
    cb.found.erase(std::unique(cb.found.begin(), cb.found.end()), cb.found.end());
    out.reserve(cb.found.size());
    for (ColliderRec* c : cb.found) out.push_back(c->collider);
    return out;
}

}  // namespace detail

std::vector<Collider*> PhysicsSystem::OverlapSphere(const Vec3& center, float radius, int32_t layerMask,
                                                    QueryTriggerInteraction triggers) {
    if (!(radius >= 0.0f)) return {};
    btSphereShape sphere(std::max(radius, 1e-4f));
    return impl_->Overlap(sphere, detail::ToXf(center, Quat(1, 0, 0, 0)), layerMask, impl_->HitTriggers(triggers));
}

std::vector<Collider*> PhysicsSystem::OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& orientation,
                                                 int32_t layerMask, QueryTriggerInteraction triggers) {
    Vec3 half = glm::max(glm::abs(halfExtents), Vec3(1e-4f));
    btBoxShape box(detail::ToBt(half));
    // Half extents of (1, 1, 0.02) give a margin of 0.01 instead of 0.04, which would be thicker
    // than the box.
    box.setMargin(std::min(0.04f, 0.5f * std::min({half.x, half.y, half.z})));
    return impl_->Overlap(box, detail::ToXf(center, glm::normalize(orientation)), layerMask,
                          impl_->HitTriggers(triggers));
}

}  // namespace engine
