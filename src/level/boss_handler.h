// The handler of a boss: its health (full at 1000) over its head on boss levels, always facing
// the player, attack sounds from its animation events, and its death: kill camera, slow
// motion, the music stopped, the level marked won 1.2 s later and the other monsters hidden
// 1 s after that.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/core/template.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class BossHandler : public engine::Component {
    COMPONENT(BossHandler)
public:
    engine::Template killedPrefab;
    engine::Handle<engine::GameObject> Player;
    engine::Handle<engine::GameObject> Cam;
    engine::Handle<engine::Image> healthBar;
    engine::Handle<engine::Text> healthPercentage;
    std::vector<engine::Handle<engine::GameObject>> enimies;  // hidden at the boss's death
    bool BossisDead = false;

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

    void hideEnimies();
    engine::Routine hideAllenimies();
};
