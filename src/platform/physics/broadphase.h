// Inside the physics layer only: Bullet's tree broadphase with a third tree for the static
// colliders that move.
//
// A monster is a collider without a body that the navigation crowd walks about, so a level
// moves hundreds of them every step. In Bullet's broadphase every moved box joins the moved
// set, and the moved set is searched against itself for pairs each step: with a crowd packed
// round the player that search was a fifth of the physics step, and every pair it found was
// thrown away, since two colliders without a body never meet.
//
// Here a static collider goes into the movers' tree the first time it moves and stays there.
// Pairs are searched between the movers and the moved set only, which holds bodies (and statics
// not yet moved): never among the movers. Bodies are kept in the moved set while they rest, so
// a mover that walks into a sleeping body still meets it. A mover's box in its tree has a
// margin, so a walker's leaf is moved in the tree only every few steps; its pairs are still
// made and dropped by the collider's own box. Rays and box queries see all three trees; a ray
// told its layers can leave the movers out when none of them lies on those layers.
#pragma once

#include <btBulletCollisionCommon.h>

#include <cstdint>

namespace engine {
namespace detail {

class SplitBroadphase : public btDbvtBroadphase {
public:
    SplitBroadphase();

    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                 const btVector3& aabbMin = btVector3(0, 0, 0), const btVector3& aabbMax = btVector3(0, 0, 0)) override;
    void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) override;
    void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    void resetPool(btDispatcher* dispatcher) override;

    // A ray whose callback accepts only objects on `layers`: the movers are walked only when
    // one of them may lie on those layers.
    void RayTestLayers(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                       uint32_t layers);

private:
    static constexpr int kMoverStage = STAGECOUNT + 1;  // in no stage list of Bullet's

    void KeepBodiesMoving();
    void DropPartedMoverPairs(btDispatcher* dispatcher);
    void RayTestMovers(const btVector3& rayFrom, btBroadphaseRayCallback& rayCallback, const btVector3& aabbMin,
                       const btVector3& aabbMax);

    btDbvt movers_;
    // A bit for the layer of every mover; a layer whose movers have all gone may keep its bit
    // until the tree is empty, which only costs a walk.
    uint32_t moverLayers_ = 0;
};

}  // namespace detail
}  // namespace engine
