// How an agent finds what it fights: the nearest active object with `targetTag` that can be
// hurt (it has a DamageReceiver that is not dead), within `detectionRadius` and the field
// of view, with a clear line of sight: scenery on `lineOfSightMask` layers hides a target,
// other creatures (anything that can be hurt) do not. Looks happen every `lookInterval` seconds and their
// rays come out of the director's per-frame budget, so a crowd spreads them over frames.
//
// An engaged target is followed until it dies, is destroyed or deactivated, runs farther
// than `chaseDistance`, or stays out of sight for `memorySeconds`; then the agent is
// searching again. Being hurt by an object with the target tag engages it at once.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/damage.h"
#include "platform/physics/physics.h"

namespace engine {

class EnemyAgent;
class EnemyAIDirector;

class EnemyDetection : public Component {
    COMPONENT(EnemyDetection)
public:
    std::string targetTag = "Player";  // "Hero" makes the agent fight merge heroes
    float detectionRadius = 30.0f;
    float fieldOfView = 240.0f;  // degrees, centred on the agent's forward, on the ground plane
    float chaseDistance = 60.0f;
    bool requireLineOfSight = true;
    int lineOfSightMask = Physics::kDefaultRaycastLayers;  // layers that block the view
    float eyeHeight = 1.6f;                                // above the agent's position
    float targetHeight = 1.0f;                             // above the target's position
    float lookInterval = 0.25f;
    float memorySeconds = 5.0f;

    // No target, looking for one (false while dead or disabled).
    bool searching() const;
    GameObject* currentTarget() const;
    DamageReceiver* targetReceiver() const;
    // As of the last sight check of the target.
    bool targetInSight() const { return inSight_; }

    // Engages `target` if it can be hurt; false otherwise.
    bool SetTarget(GameObject* target);
    void ClearTarget();
    // Looks at once, ignoring the look interval, the field of view and the ray budget: the
    // nearest live candidate in range with a clear line. False when there is none.
    bool SearchNow();
    // An object that hurt the agent; engaged if it carries the target tag.
    void NoticeAttacker(GameObject* attacker);

    // Called by the agent when it thinks.
    void Think();

    void Start() override;

    static DamageReceiver* ReceiverOf(GameObject* object, Component** owner = nullptr);

private:
    bool TargetAlive() const;
    bool CanSee(GameObject* target) const;
    bool InView(const GameObject& candidate) const;
    GameObject* Nearest(bool useFieldOfView, const std::vector<GameObject*>& exclude) const;
    void Search(double now);
    void Follow(double now);

    EnemyAgent* agent() const;
    EnemyAIDirector* director() const;

    mutable Handle<EnemyAgent> agent_;
    mutable bool agentLooked_ = false;
    mutable EnemyAIDirector* director_ = nullptr;  // lives as long as the world
    Handle<GameObject> target_;
    Handle<Component> receiverOwner_;
    DamageReceiver* receiver_ = nullptr;
    double nextLook_ = 0.0;
    double lastSeen_ = 0.0;
    bool inSight_ = false;
};

}  // namespace engine
