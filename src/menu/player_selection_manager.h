// Puts the selected character into a level scene: its playable model under the player's
// root, and its rig on the player's animator. The level shows the same character's victory
// figure when it is won.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "level/victory_showcase.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {
class Animator;
class AnimatorController;
}  // namespace engine

class PlayerSelectionManager : public engine::Component, public VictoryShowcase {
    COMPONENT(PlayerSelectionManager)
public:
    static engine::Handle<PlayerSelectionManager> instance;

    int32_t playerNumber = 0;                                           // the selected character index
    std::vector<engine::Handle<engine::GameObject>> realPlayerObjects;  // one playable model per character
    std::vector<engine::Handle<engine::GameObject>> victoryObjects;     // one victory figure per character
    // The rig each character is animated with; an empty entry keeps the animator's own.
    std::vector<std::shared_ptr<const engine::AnimatorController>> avatars;
    engine::Handle<engine::Animator> animator;      // the player's
    engine::Handle<engine::GameObject> rootObject;  // where the model goes

    void Awake() override;
    void OnDestroy() override;

    engine::GameObject* VictoryFigure() const override;  // victoryObjects[playerNumber]
};
