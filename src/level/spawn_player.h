// Moves the player character to its spawn marker when the scene starts.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

class SpawnPlayer : public engine::Component {
    COMPONENT(SpawnPlayer)
public:
    engine::Handle<engine::GameObject> missionObject;
    engine::Handle<engine::GameObject> playerObject;
    engine::Handle<engine::GameObject> positionOfMissionPoint;  // marker
    engine::Handle<engine::GameObject> positionOfPlayer;        // marker: the player's spawn point

    void Start() override;
};
