#include "platform/physics/broadphase.h"

#include "platform/core/prefetch.h"
#include "platform/physics/physics_impl.h"

namespace engine {
namespace detail {

namespace {

// Bullet's stage lists: doubly linked through links[0] (previous) and links[1] (next).
void ListAppend(btDbvtProxy* item, btDbvtProxy*& list) {
    item->links[0] = nullptr;
    item->links[1] = list;
    if (list) list->links[0] = item;
    list = item;
}

void ListRemove(btDbvtProxy* item, btDbvtProxy*& list) {
    if (item->links[0])
        item->links[0]->links[1] = item->links[1];
    else
        list = item->links[1];
    if (item->links[1]) item->links[1]->links[0] = item->links[0];
}

// Objects without a record are left to Bullet's own handling, as bodies are.
bool IsStatic(const btBroadphaseProxy* p) {
    const ObjTag* t = TagOf(p);
    return t && !t->hasBody;
}

// A mover's box in its tree is this much larger all round than the collider's own, so a walker
// leaves it, and the tree is reworked, only every few steps rather than at every one. Pairs,
// rays and box queries still go by the collider's own box (the proxy's).
constexpr btScalar kMoverMargin = 0.2f;

bool Overlap(const btBroadphaseProxy* a, const btBroadphaseProxy* b) {
    return TestAabbAgainstAabb2(a->m_aabbMin, a->m_aabbMax, b->m_aabbMin, b->m_aabbMax);
}

struct PairFinder : btDbvt::ICollide {
    btDbvtBroadphase* bp;
    explicit PairFinder(btDbvtBroadphase* b) : bp(b) {}
    void Process(const btDbvtNode* a, const btDbvtNode* b) override {
        auto* pa = static_cast<btDbvtProxy*>(a->data);
        auto* pb = static_cast<btDbvtProxy*>(b->data);
        if (!Overlap(pa, pb)) return;  // only the movers' margins meet
        bp->m_paircache->addOverlappingPair(pa, pb);
        ++bp->m_newpairs;
    }
};

struct BoxVisitor : btDbvt::ICollide {
    btBroadphaseAabbCallback& cb;
    btVector3 min, max;
    BoxVisitor(btBroadphaseAabbCallback& c, const btVector3& lo, const btVector3& hi) : cb(c), min(lo), max(hi) {}
    void Process(const btDbvtNode* leaf) override {
        auto* p = static_cast<btBroadphaseProxy*>(leaf->data);
        if (TestAabbAgainstAabb2(min, max, p->m_aabbMin, p->m_aabbMax)) cb.process(p);
    }
};

}  // namespace

SplitBroadphase::SplitBroadphase() {
    // Find new pairs once per step rather than once per moved box.
    m_deferedcollide = true;
    // A moved box goes back into its tree next to where it was, not down from the root: things
    // move a little each step, and with a thousand monsters the walk from the root was a fifth
    // of the physics step.
    m_sets[0].m_lkhd = 0;
    movers_.m_lkhd = 0;
}

void SplitBroadphase::setAabb(btBroadphaseProxy* absproxy, const btVector3& aabbMin, const btVector3& aabbMax,
                              btDispatcher* dispatcher) {
    auto* proxy = static_cast<btDbvtProxy*>(absproxy);
    if (proxy->stage != kMoverStage && !IsStatic(proxy)) {
        btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
        return;
    }
    ATTRIBUTE_ALIGNED16(btDbvtVolume) box = btDbvtVolume::FromMM(aabbMin, aabbMax);
    if (proxy->stage == kMoverStage) {
        if (!proxy->leaf->volume.Contain(box)) {
            box.Expand(btVector3(kMoverMargin, kMoverMargin, kMoverMargin));
            movers_.update(proxy->leaf, box);
            m_needcleanup = true;
        }
    } else {
        box.Expand(btVector3(kMoverMargin, kMoverMargin, kMoverMargin));
        // A static collider's first move: out of Bullet's sets, into the movers' tree.
        if (proxy->stage == STAGECOUNT)
            m_sets[1].remove(proxy->leaf);
        else
            m_sets[0].remove(proxy->leaf);
        ListRemove(proxy, m_stageRoots[proxy->stage]);
        proxy->leaf = movers_.insert(box, proxy);
        proxy->stage = kMoverStage;
        moverLayers_ |= 1u << (TagOf(proxy)->layer & 31);
        m_needcleanup = true;
    }
    proxy->m_aabbMin = aabbMin;
    proxy->m_aabbMax = aabbMax;
}

void SplitBroadphase::destroyProxy(btBroadphaseProxy* absproxy, btDispatcher* dispatcher) {
    auto* proxy = static_cast<btDbvtProxy*>(absproxy);
    if (proxy->stage != kMoverStage) {
        btDbvtBroadphase::destroyProxy(proxy, dispatcher);
        return;
    }
    movers_.remove(proxy->leaf);
    if (movers_.empty()) moverLayers_ = 0;
    m_paircache->removeOverlappingPairsContainingProxy(proxy, dispatcher);
    btAlignedFree(proxy);  // Bullet made it with btAlignedAlloc; a proxy has nothing to destroy
    m_needcleanup = true;
}

// Bullet's walk down a tree, with three changes: both children of a node the ray passes are
// asked for as soon as they are known (the movers' tree is reworked piece by piece as they walk,
// so its nodes lie all over the heap and the walk waited on memory at each); a leaf goes to the
// callback only if the ray passes the collider's own box, not just the margin round it; and the
// ray's reach is read afresh at every node, so a callback that shortens it once it has its
// nearest hit spares the walk what lies beyond.
void SplitBroadphase::RayTestMovers(const btVector3& rayFrom, btBroadphaseRayCallback& rayCallback,
                                    const btVector3& aabbMin, const btVector3& aabbMax) {
    if (!movers_.m_root) return;
    auto crosses = [&](const btVector3& lo, const btVector3& hi) {
        const btVector3 bounds[2] = {lo - aabbMax, hi - aabbMin};
        btScalar tmin = 1.0f;
        return btRayAabb2(rayFrom, rayCallback.m_rayDirectionInverse, rayCallback.m_signs, bounds, tmin, 0.0f,
                          rayCallback.m_lambda_max);
    };
    btAlignedObjectArray<const btDbvtNode*>& stack = m_rayTestStacks[0];
    stack.resize(0);
    stack.push_back(movers_.m_root);
    while (stack.size() > 0) {
        const btDbvtNode* node = stack[stack.size() - 1];
        stack.pop_back();
        if (!crosses(node->volume.Mins(), node->volume.Maxs())) continue;
        if (node->isinternal()) {
            Prefetch(node->childs[0]);
            Prefetch(node->childs[1]);
            stack.push_back(node->childs[0]);
            stack.push_back(node->childs[1]);
        } else if (auto* proxy = static_cast<btBroadphaseProxy*>(node->data);
                   crosses(proxy->m_aabbMin, proxy->m_aabbMax)) {
            rayCallback.process(proxy);
        }
    }
}

void SplitBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                              const btVector3& aabbMin, const btVector3& aabbMax) {
    btDbvtBroadphase::rayTest(rayFrom, rayTo, rayCallback, aabbMin, aabbMax);
    RayTestMovers(rayFrom, rayCallback, aabbMin, aabbMax);
}

void SplitBroadphase::RayTestLayers(const btVector3& rayFrom, const btVector3& rayTo,
                                    btBroadphaseRayCallback& rayCallback, uint32_t layers) {
    const btVector3 none(0, 0, 0);
    btDbvtBroadphase::rayTest(rayFrom, rayTo, rayCallback, none, none);
    if (layers & moverLayers_) RayTestMovers(rayFrom, rayCallback, none, none);
}

void SplitBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) {
    btDbvtBroadphase::aabbTest(aabbMin, aabbMax, callback);
    BoxVisitor visit(callback, aabbMin, aabbMax);
    const ATTRIBUTE_ALIGNED16(btDbvtVolume) bounds = btDbvtVolume::FromMM(aabbMin, aabbMax);
    movers_.collideTV(movers_.m_root, bounds, visit);
}

void SplitBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
    btDbvtBroadphase::getBroadphaseAabb(aabbMin, aabbMax);
    if (movers_.empty()) return;
    const btDbvtVolume& v = movers_.m_root->volume;
    if (m_sets[0].empty() && m_sets[1].empty()) {
        aabbMin = v.Mins();
        aabbMax = v.Maxs();
        return;
    }
    aabbMin.setMin(v.Mins());
    aabbMax.setMax(v.Maxs());
}

// Bullet moves a box that was not updated for a step out of the moved set. A resting body is
// kept in it, so the movers, which are searched against the moved set only, still meet it.
void SplitBroadphase::KeepBodiesMoving() {
    const int next = (m_stageCurrent + 1) % STAGECOUNT;  // the list the next collide() moves
    for (btDbvtProxy* p = m_stageRoots[next]; p;) {
        btDbvtProxy* after = p->links[1];
        if (!IsStatic(p)) {
            ListRemove(p, m_stageRoots[next]);
            p->stage = m_stageCurrent;
            ListAppend(p, m_stageRoots[m_stageCurrent]);
        }
        p = after;
    }
}

void SplitBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    KeepBodiesMoving();
    collide(dispatcher);  // the moved set against itself and the fixed set; stale pairs dropped
    movers_.optimizeIncremental(1);
    PairFinder find(this);
    movers_.collideTTpersistentStack(m_sets[0].m_root, movers_.m_root, find);
    DropPartedMoverPairs(dispatcher);
    performDeferredRemoval(dispatcher);
}

// Bullet keeps a pair while the two tree boxes meet; a mover's has its margin, so its pairs are
// dropped here once the colliders' own boxes part, as they would be without one.
void SplitBroadphase::DropPartedMoverPairs(btDispatcher* dispatcher) {
    if (movers_.empty()) return;
    btBroadphasePairArray& pairs = m_paircache->getOverlappingPairArray();
    for (int i = 0; i < pairs.size();) {
        auto* a = static_cast<btDbvtProxy*>(pairs[i].m_pProxy0);
        auto* b = static_cast<btDbvtProxy*>(pairs[i].m_pProxy1);
        if ((a->stage == kMoverStage || b->stage == kMoverStage) && !Overlap(a, b)) {
            m_paircache->removeOverlappingPair(a, b, dispatcher);  // the last pair takes slot i
            continue;
        }
        ++i;
    }
}

void SplitBroadphase::resetPool(btDispatcher* dispatcher) {
    if (!movers_.empty()) return;
    btDbvtBroadphase::resetPool(dispatcher);
    // Bullet's reset puts its own defaults back.
    m_deferedcollide = true;
    m_sets[0].m_lkhd = 0;
    movers_.m_lkhd = 0;
}

}  // namespace detail
}  // namespace engine
