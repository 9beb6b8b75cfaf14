// Trigger and contact events, read from Bullet's contact manifolds after the step: only pairs
// whose boxes overlap have a manifold, so the cost follows the number of touching pairs.
#include <algorithm>
#include <memory>

#include "platform/physics/physics_impl.h"

namespace engine {
namespace detail {
namespace {

// A contact starts when the shapes come this close, and lasts while a point stays within
// Bullet's contact breaking distance, so resting bodies do not flicker in and out.
constexpr float kTouch = 0.005f;
// The gap between the two limits is what prevents flicker: at a distance of 0.01 a pair that was
// touching goes on touching, while a new pair does not start yet.
constexpr float kKeep = 0.02f;

// The part of one manifold that belongs to one pair of colliders (a manifold between two
// compound bodies may hold points of several).
struct ContactPt {
    Pair pair;
    int order;  // manifold index, for a stable order of points
    const btPersistentManifold* manifold;
    // Smallest distance among the pair's points in this manifold; negative when the shapes
    // overlap.
    float closest;
};

enum class Kind { Exit, Enter, Stay, Contact };

// Holds handles rather than pointers, because a handler of an earlier event in the same batch may
// destroy the objects of a later one. forA and forB are filled for Contact and stay null for
// trigger events.
struct Event {
    Kind kind;
    Handle<Collider> a, b;
    Handle<GameObject> bodyA, bodyB;
    std::shared_ptr<Collision> forA, forB;
};

// The body's object, when it is not the collider's own and so hears of the collider's events
// as well.
GameObject* BodyObject(const ColliderRec* c) {
    if (!c->rigid) return nullptr;
    GameObject* o = c->rigid->rb->gameObject();
    return o == c->collider->gameObject() ? nullptr : o;
}

Event MakeEvent(Kind k, const Pair& p) {
    return Event{k,
                 Handle<Collider>(p.a->collider),
                 Handle<Collider>(p.b->collider),
                 Handle<GameObject>(BodyObject(p.a)),
                 Handle<GameObject>(BodyObject(p.b)),
                 nullptr,
                 nullptr};
}

// Placement is tested first, since rigid can be null for a collider without a body.
bool Dynamic(const ColliderRec* c) { return c->placement == Placement::Member && c->rigid->dynamic(); }

// Builds the contact as self sees it from the manifolds in [first, last). It is called once for
// each side with the roles swapped, so the normals, impulses and relative velocities of the two
// results are opposite.
std::shared_ptr<Collision> Describe(const ColliderRec* self, const ColliderRec* other, const ContactPt* first,
                                    const ContactPt* last) {
    auto col = std::make_shared<Collision>();
    col->collider = other->collider;
    col->gameObject = other->collider->gameObject();
    col->transform = &col->gameObject->transform;
    col->rigidbody = other->rigid ? other->rigid->rb : nullptr;
    // A side without a body counts as at rest. A body falling at (0, -3, 0) onto a static floor
    // gets a relativeVelocity of (0, 3, 0).
    Vec3 vSelf = self->rigid ? self->rigid->preVelocity : Vec3(0.0f);
    Vec3 vOther = other->rigid ? other->rigid->preVelocity : Vec3(0.0f);
    col->relativeVelocity = vOther - vSelf;
    for (const ContactPt* c = first; c != last; ++c) {
        for (int j = 0; j < c->manifold->getNumContacts(); ++j) {
            const btManifoldPoint& pt = c->manifold->getContactPoint(j);
            ColliderRec* c0 = ColliderOf(c->manifold->getBody0(), pt.m_index0);
            ColliderRec* c1 = ColliderOf(c->manifold->getBody1(), pt.m_index1);
            // A manifold between compounds can hold points of other pairs. Both orders are
            // accepted, as either collider may be on the body 0 side.
            if (!(c0 == self && c1 == other) && !(c0 == other && c1 == self)) continue;
            bool selfIsA = c0 == self;
            ContactPoint cp;
            cp.point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
            // Bullet's normal points from B towards A.
            cp.normal = FromBt(selfIsA ? pt.m_normalWorldOnB : -pt.m_normalWorldOnB);
            cp.separation = pt.getDistance();
            cp.thisCollider = self->collider;
            cp.otherCollider = other->collider;
            // Adds up the normal impulses only; friction is not part of the sum.
            col->impulse += cp.normal * pt.getAppliedImpulse();
            col->contacts.push_back(cp);
        }
    }
    return col;
}

// Calls the handler on the components of self's object first, then on those of bodyObject if there
// is one. col is read only for Contact, where it must not be null.
void Send(Kind k, Collider& self, GameObject* bodyObject, Collider& other, const Collision* col) {
    GameObject* targets[2] = {self.gameObject(), bodyObject};
    std::vector<Handle<Component>> comps;
    for (GameObject* o : targets) {
        if (!o || !o->alive()) continue;
        // Handlers may add or remove components; walk a copy.
        comps.clear();
        for (const auto& c : o->components()) comps.emplace_back(c.get());
        for (const auto& h : comps) {
            Component* c = h.get();
            // Null when an earlier handler destroyed this component.
            if (!c) continue;
            switch (k) {
                case Kind::Enter: c->OnTriggerEnter(other); break;
                case Kind::Stay: c->OnTriggerStay(other); break;
                case Kind::Exit: c->OnTriggerExit(other); break;
                case Kind::Contact: c->OnCollisionEnter(*col); break;
            }
        }
    }
}

}  // namespace

// Drops every pair that holds cr, so that the next comparison does not meet a record that has
// left. With owesExits its trigger pairs are first saved as ids and handles, which do not need the
// record, and the next CollectAndSendEvents sends them. Erasing keeps the order, so both lists
// stay sorted.
void Impl::ForgetPairs(ColliderRec* cr, bool owesExits) {
    auto involves = [cr](const Pair& p) { return p.a == cr || p.b == cr; };
    if (owesExits) {
        for (const Pair& p : triggerPairs)
            if (involves(p))
                pendingExits.push_back(PendingExit{p.a->id, p.b->id, Handle<Collider>(p.a->collider),
                                                   Handle<Collider>(p.b->collider), Handle<GameObject>(BodyObject(p.a)),
                                                   Handle<GameObject>(BodyObject(p.b))});
    }
    std::erase_if(triggerPairs, involves);
    std::erase_if(contactPairs, involves);
}

// Reads the pairs that touch now, compares them with the lists kept from the last call, and sends
// the events at the very end. By then triggerPairs, contactPairs and pendingExits are already up
// to date, so a handler that changes the physics world does not disturb a comparison under way.
void Impl::CollectAndSendEvents() {
    std::vector<Pair> triggers;
    std::vector<ContactPt> contacts;
    std::vector<ContactPt> parts;
    const bool kinematicToo = owner->reportKinematicContacts;
    // Files a pair as trigger or solid. Triggers need a distance of 0 or less, while solid pairs
    // are kept up to kKeep and judged against kTouch later. Solid pairs without a dynamic side are
    // dropped unless reportKinematicContacts is set.
    auto note = [&](ColliderRec* c0, ColliderRec* c1, float d, int i, const btPersistentManifold* m,
                    std::vector<ContactPt>& into) {
        if (!c0 || !c1 || c0 == c1) return;
        if (c0->trigger || c1->trigger) {
            if (d <= 0.0f) triggers.push_back(MakePair(c0, c1));
        } else if (d < kKeep && (kinematicToo || Dynamic(c0) || Dynamic(c1))) {
            into.push_back(ContactPt{MakePair(c0, c1), i, m, d});
        }
    };
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int k = m->getNumContacts();
        // Bullet can keep a manifold for overlapping boxes whose shapes have no contact points.
        if (k == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        if (!o0->getCollisionShape()->isCompound() && !o1->getCollisionShape()->isCompound()) {
            // One pair for the whole manifold.
            float d = m->getContactPoint(0).getDistance();
            for (int j = 1; j < k; ++j) d = std::min(d, m->getContactPoint(j).getDistance());
            note(ColliderOf(o0, -1), ColliderOf(o1, -1), d, i, m, contacts);
            continue;
        }
        parts.clear();
        for (int j = 0; j < k; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            note(ColliderOf(o0, pt.m_index0), ColliderOf(o1, pt.m_index1), pt.getDistance(), i, m, parts);
        }
        // Sorting puts points of one pair side by side, so comparing with the last entry is enough
        // to merge them. Distances 0.01 and -0.002 become one entry with closest -0.002.
        std::sort(parts.begin(), parts.end(), [](const ContactPt& x, const ContactPt& y) { return x.pair < y.pair; });
        for (size_t j = 0; j < parts.size(); ++j) {
            if (!contacts.empty() && contacts.back().manifold == m && contacts.back().pair == parts[j].pair)
                contacts.back().closest = std::min(contacts.back().closest, parts[j].closest);
            else
                contacts.push_back(parts[j]);
        }
    }
    // Several points or manifolds can report the same trigger pair. The set operations below need
    // sorted lists, and a duplicate would raise its event twice.
    std::sort(triggers.begin(), triggers.end());
    triggers.erase(std::unique(triggers.begin(), triggers.end()), triggers.end());
    std::sort(contacts.begin(), contacts.end(), [](const ContactPt& x, const ContactPt& y) {
        return x.pair < y.pair || (x.pair == y.pair && x.order < y.order);
    });

    std::vector<Event> events;
    // Exits: pairs that parted, and those owed by colliders that left the world.
    struct Exit {
        // Ids are stored beside the event because an owed exit has no record left to read them
        // from.
        uint64_t ida, idb;
        Event e;
    };
    std::vector<Exit> exits;
    for (auto& p : pendingExits)
        exits.push_back(Exit{p.ida, p.idb, Event{Kind::Exit, p.a, p.b, p.bodyA, p.bodyB, nullptr, nullptr}});
    pendingExits.clear();
    std::vector<Pair> parted, entered, stayed;
    // With pairs P and Q before and Q and R now, P has parted, R has entered and Q has stayed.
    std::set_difference(triggerPairs.begin(), triggerPairs.end(), triggers.begin(), triggers.end(),
                        std::back_inserter(parted));
    std::set_difference(triggers.begin(), triggers.end(), triggerPairs.begin(), triggerPairs.end(),
                        std::back_inserter(entered));
    std::set_intersection(triggers.begin(), triggers.end(), triggerPairs.begin(), triggerPairs.end(),
                          std::back_inserter(stayed));
    for (const Pair& p : parted) exits.push_back(Exit{p.a->id, p.b->id, MakeEvent(Kind::Exit, p)});
    std::stable_sort(exits.begin(), exits.end(),
                     [](const Exit& x, const Exit& y) { return x.ida != y.ida ? x.ida < y.ida : x.idb < y.idb; });
    // Order of sending: exits, enters, stays, then contacts.
    for (auto& x : exits) events.push_back(std::move(x.e));
    for (const Pair& p : entered) events.push_back(MakeEvent(Kind::Enter, p));
    for (const Pair& p : stayed) events.push_back(MakeEvent(Kind::Stay, p));
    triggerPairs = std::move(triggers);

    // Contacts: one OnCollisionEnter when a pair starts touching.
    std::vector<Pair> touching;
    // Each round takes the run [i, j) of entries with the same pair, one entry per manifold.
    for (size_t i = 0; i < contacts.size();) {
        size_t j = i;
        float closest = kKeep;
        while (j < contacts.size() && contacts[j].pair == contacts[i].pair) {
            closest = std::min(closest, contacts[j].closest);
            ++j;
        }
        const Pair& p = contacts[i].pair;
        bool was = std::binary_search(contactPairs.begin(), contactPairs.end(), p);
        // Entries are all closer than kKeep, so a pair that was touching needs no further test; a
        // new one must come within kTouch.
        if (was || closest < kTouch) {
            touching.push_back(p);
            if (!was) {
                Event e = MakeEvent(Kind::Contact, p);
                // The end is formed by pointer arithmetic because j may equal contacts.size().
                e.forA = Describe(p.a, p.b, &contacts[i], &contacts[0] + j);
                e.forB = Describe(p.b, p.a, &contacts[i], &contacts[0] + j);
                events.push_back(std::move(e));
            }
        }
        i = j;
    }
    // Filled in the sorted order of contacts, which the binary search of the next call relies on.
    contactPairs = std::move(touching);

    for (const Event& e : events) {
        Collider* a = e.a.get();
        Collider* b = e.b.get();
        if (!a || !b) continue;  // a destroyed collider has no events
        Send(e.kind, *a, e.bodyA.get(), *b, e.forA.get());
        // The handlers on a's side may have destroyed either collider, so both handles are read
        // again before b's side is told.
        a = e.a.get();
        b = e.b.get();
        if (!a || !b) continue;
        Send(e.kind, *b, e.bodyB.get(), *a, e.forB.get());
    }
}

}  // namespace detail
}  // namespace engine
