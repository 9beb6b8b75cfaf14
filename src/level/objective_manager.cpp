/*
 * Keeps one line of objective text current. SetText switches the display on and copies the
 * spawner's enemy count; from then on Update rebuilds the text every frame from the live spawner
 * and level number. SetText has to run after the spawner has set its count, or the total after the
 * slash is stale.
 */
#include "level/objective_manager.h"

#include <string>

#include "level/level_spawner.h"
#include "level/npc_spawner.h"
#include "platform/core/reflection.h"
#include "platform/ui/text.h"

engine::Handle<Objective_Manager> Objective_Manager::instance;

void Objective_Manager::Awake() {
    // The first one to wake takes the shared handle; a later one does not replace it while it is
    // set.
    if (!instance) instance = this;
}

void Objective_Manager::SetText() {
    flag = true;
    // Read after the enemies were spawned: 1000 on boss levels.
    if (auto spawner = NPCSpawner::instance) totalEnemies = spawner->numberOfEnemies;
}

void Objective_Manager::Update() {
    auto spawner = NPCSpawner::instance;
    if (!flag || !spawner) return;
    // -1 matches no boss level below, so without a level spawner the kill count is shown.
    const int level = LevelSpawner::Instance ? LevelSpawner::Instance->levelNumber : -1;
    std::string text;
    if (spawner->BossLevel && level == 2)
        text = "KILL THE BOSS: FISH MAN";
    else if (spawner->BossLevel && level == 4)
        text = "KILL THE BOSS: GRIMACE";
    else if (spawner->BossLevel && level == 8)
        text = "KILL THE BOSS: GRIMACE KING";
    else
        text = "KILL " + std::to_string(spawner->numberOfEnemies) + " MONSTERS       " +
               std::to_string(spawner->killedEnemies) + "/" + std::to_string(totalEnemies);
    if (auto* label = objectiveText.get()) label->text = std::move(text);
}

REFLECT(Objective_Manager) {
    r.Field("objectiveText", &Objective_Manager::objectiveText);
    r.Field("flag", &Objective_Manager::flag);
    r.Field("totalEnemies", &Objective_Manager::totalEnemies);
    r.Getter<engine::Handle<Objective_Manager>>("instance",
                                                [](Objective_Manager&) { return Objective_Manager::instance; });
    r.Op("SetText", &Objective_Manager::SetText);
}
