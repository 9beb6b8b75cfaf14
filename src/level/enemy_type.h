// The handler of an ordinary monster: health over its head, a warning marker while the player
// is near, facing the player while it looks for a target, attack sounds from its animation
// events, and the kill: effect, lifetime count, announcement, and the replacement or extra
// monster that letter and boss levels ask for.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/core/template.h"

namespace engine {
class EnemyAgent;
class Image;
class Text;
}  // namespace engine

class Enemy_Type : public engine::Component {
    COMPONENT(Enemy_Type)
public:
    engine::Template killedPrefab;                   // kill effect
    engine::Handle<engine::GameObject> Player;       // found by tag when enabled
    engine::Handle<engine::GameObject> EnemyHead;    // its sphere collider takes head shots
    engine::Handle<engine::GameObject> Cam;          // kill camera, switched on at the win
    engine::Handle<engine::GameObject> ApproachImg;  // shown while the player is within 10 m
    engine::Handle<engine::Image> healthBar;
    engine::Handle<engine::Text> healthPercentage;
    engine::Handle<engine::EnemyAgent> emeraldAISystem;  // the agent on this object

    void OnEnable() override;
    void Start() override;
    void Update() override;

    // Called by the agent's death state.
    void InstantiateKilledPrefab();
    engine::Routine UpdateTextSound();

    // Attack animation events.
    void PlaySoundPunch();
    void PlaySoundKnife();
    void PlayGrimaceBossAttackSound();
    void PlayElephantEffectSound();
};
