/*
 * Places the player and the mission object when the level starts. Both markers are first detached
 * from their parents, then the spawn marker's position and rotation are copied to the two objects;
 * without a spawn marker neither is moved.
 */
#include "level/spawn_player.h"

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"

void SpawnPlayer::Start() {
    // Detached, the markers keep their world placement.
    if (auto* mission = positionOfMissionPoint.get()) mission->SetParent(nullptr, true);
    engine::GameObject* spawn = positionOfPlayer.get();
    if (!spawn) return;
    spawn->SetParent(nullptr, true);
    if (auto* player = playerObject.get()) {
        player->transform.localPosition = spawn->transform.position();
        player->transform.SetRotation(spawn->transform.rotation());
    }
    if (auto* mission = missionObject.get()) {
        // The marker has no parent by now, so its local values equal its world values.
        mission->transform.localPosition = spawn->transform.localPosition;
        mission->transform.SetLocalEulerAngles(spawn->transform.localEulerAngles());
    }
}

REFLECT(SpawnPlayer) {
    r.Field("missionObject", &SpawnPlayer::missionObject);
    r.Field("playerObject", &SpawnPlayer::playerObject);
    r.Field("positionOfMissionPoint", &SpawnPlayer::positionOfMissionPoint);
    r.Field("positionOfPlayer", &SpawnPlayer::positionOfPlayer);
}
