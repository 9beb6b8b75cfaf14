// The handler of a pineapple monster: health over its head, its model turning to the player,
// and, once it is down to its last point of health, its parts falling apart under physics.
// The kill is handled as an ordinary monster's.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/core/template.h"

namespace engine {
class EnemyAgent;
class Image;
class NavMeshAgent;
class Text;
}  // namespace engine

class PineAppleHandler : public engine::Component {
    COMPONENT(PineAppleHandler)
public:
    engine::Handle<engine::NavMeshAgent> navMeshAgent;   // taken at start
    engine::Handle<engine::EnemyAgent> emeraldAISystem;  // taken at start
    engine::Handle<engine::GameObject> enemy;            // the model whose parts break apart
    engine::Handle<engine::GameObject> player;           // found by tag at start
    engine::Template killedPrefab;
    engine::Handle<engine::GameObject> EnemyHead;
    engine::Handle<engine::GameObject> Cam;
    engine::Handle<engine::Image> healthBar;
    engine::Handle<engine::Text> healthPercentage;

    void Start() override;
    void Update() override;

    // Called by the agent's death state.
    void InstantiateKilledPrefab();
    engine::Routine UpdateTextSound();

private:
    void FallApart();
};
