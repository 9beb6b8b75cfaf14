/*
 * Picks the level's mission from the count of levels played and switches its objects on. The
 * outcome is left in objNum and isWordMission; NPCSpawner reads the latter and does not let kills
 * alone complete a word mission.
 */
#include "level/mission_manager.h"

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/prefs/player_prefs.h"
#include "profile/profile_keys.h"

namespace {
// Null for a missing entry; a negative index becomes a huge unsigned one and fails the same test.
engine::GameObject* Entry(const std::vector<engine::Handle<engine::GameObject>>& list, int index) {
    return static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)].get() : nullptr;
}
}  // namespace

void Mission_Manager::Start() {
    const int32_t n = engine::PlayerPrefs::GetInt(keys::levelPlayed);
    int mission = -1;
    // Counts 1, 5 and 9 give mission 0; 3, 7 and 11 give mission 1.
    if (n % 4 == 1)
        mission = 0;
    else if (n % 4 == 3)
        mission = 1;
    if (mission < 0) return;  // even: a kill level

    if (auto* letters = Entry(missions, mission)) letters->SetActive(true);
    if (auto* word = Entry(alphabetObjectiveTexts, mission)) word->SetActive(true);
    // Scaling to zero hides the kill objective while its object stays active.
    if (auto* objective = realObjective.get()) objective->transform.localScale = engine::Vec3(0.0f);
    objNum = mission;
    isWordMission = true;
}

REFLECT(Mission_Manager) {
    r.Field("alphabetObjectiveTexts", &Mission_Manager::alphabetObjectiveTexts);
    r.Field("missions", &Mission_Manager::missions);
    r.Field("realObjective", &Mission_Manager::realObjective);
    r.Field("objNum", &Mission_Manager::objNum);
    r.Field("isWordMission", &Mission_Manager::isWordMission);
}
