/*
 * Checks a counter each frame and, once it is exactly zero, starts the victory celebration and
 * deactivates the objects tagged "Enemy".
 */
#include "level/word_count.h"

#include "level/npc_spawner.h"
#include "platform/core/reflection.h"
#include "platform/core/world.h"

void WordCount::Update() {
    // Exactly zero: a count pushed below zero never wins.
    if (totalWords != 0 || completed) return;
    // Later frames now return early, so the celebration is requested once.
    completed = true;
    if (auto spawner = NPCSpawner::instance) spawner->VictoryCelebration();
    for (engine::GameObject* enemy : engine::World::Current().FindGameObjectsWithTag("Enemy")) enemy->SetActive(false);
}

REFLECT(WordCount) {
    r.Field("totalWords", &WordCount::totalWords);
    r.Field("completed", &WordCount::completed);
}
