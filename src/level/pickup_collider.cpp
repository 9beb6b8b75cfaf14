#include "level/pickup_collider.h"

#include "level/mission_manager.h"
#include "level/navmesh_path_draw.h"
#include "level/npc_spawner.h"
#include "level/objective_manager.h"
#include "platform/core/reflection.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/prefs/player_prefs.h"
#include "profile/profile_keys.h"

void PickupCollider::OnTriggerEnter(engine::Collider& other) {
    // Once taken the pick-up is gone: a second contact in the same step spawns nothing more.
    if (!other.gameObject()->CompareTag("Player") || !gameObject()->activeInHierarchy()) return;

    auto spawner = NPCSpawner::instance;
    if (spawner) spawner->GenerateEnemies();
    if (engine::GameObject* holder = gameObject()->parent()) holder->SetActive(false);

    if (auto objective = Objective_Manager::instance) {
        objective->SetText();
        const bool bossLevel = spawner && spawner->BossLevel;
        if (objectToEnable && mgr && !mgr->isWordMission && !bossLevel) objectToEnable->SetActive(true);
        // The letter-mission display (the word and its letter counter) belongs to letter
        // levels: a mission manager that knows this is no word mission keeps it hidden.
        if (wordMission && !(mgr && !mgr->isWordMission)) wordMission->SetActive(true);
    }
    if (sound && engine::PlayerPrefs::GetFloat(keys::soundValue) != 0.0f) engine::Instantiate(sound);
    if (auto* guide = engine::FindObjectOfType<NavmeshPathDraw>()) guide->gameObject()->SetActive(false);
}

REFLECT(PickupCollider) {
    r.Field("objectToEnable", &PickupCollider::objectToEnable);
    r.Field("wordMission", &PickupCollider::wordMission);
    r.Field("sound", &PickupCollider::sound);
    r.Field("mgr", &PickupCollider::mgr);
}
