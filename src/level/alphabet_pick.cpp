/*
 * Turns the player's touch on a letter into progress: it shows the letter in the current
 * objective's word, lowers the remaining counters, and adds one to the saved letter total. The
 * steps that need a Mission_Manager are skipped without one, while the letter is still taken and
 * saved.
 */
#include "level/alphabet_pick.h"

#include <climits>

#include "level/level_screen.h"
#include "level/mission_manager.h"
#include "level/word_count.h"
#include "platform/core/reflection.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/prefs/player_prefs.h"
#include "profile/constant.h"
#include "profile/profile_keys.h"

// Replaces whatever was set in the registered mm field.
void AlphabetPick::Start() { mm = engine::FindObjectOfType<Mission_Manager>(); }

void AlphabetPick::OnTriggerEnter(engine::Collider& other) {
    // A letter already taken in this physics step is not counted twice.
    if (!other.gameObject()->CompareTag("Player") || !gameObject()->activeInHierarchy()) return;

    if (auto* manager = mm.get()) {
        const auto& words = manager->alphabetObjectiveTexts;
        // A negative objNum becomes a huge size_t in the cast, so this one comparison rejects it
        // as well as a number past the end.
        engine::GameObject* word = static_cast<size_t>(manager->objNum) < words.size()
                                       ? words[static_cast<size_t>(manager->objNum)].get()
                                       : nullptr;
        engine::GameObject* found = word ? word->child(2) : nullptr;
        if (engine::GameObject* image = found && alphabetNum >= 0 ? found->child(static_cast<size_t>(alphabetNum))
                                                                  : nullptr)
            image->SetActive(true);
        Constant::RemainingCoinBoxCounter -= 1;
        if (LevelScreen* screen = LevelScreen::panels.get()) screen->UpdateText();
    }
    if (sound && engine::PlayerPrefs::GetFloat(keys::soundValue) != 0.0f) engine::Instantiate(sound);
    // Going inactive is what makes the check at the top turn away a second contact.
    gameObject()->SetActive(false);
    if (auto* count = engine::FindObjectOfType<WordCount>()) count->totalWords -= 1;
    const int32_t letters = engine::PlayerPrefs::GetInt(keys::Letters);
    // The total stops at INT32_MAX, since adding one there would be signed overflow.
    engine::PlayerPrefs::SetInt(keys::Letters, letters < INT32_MAX ? letters + 1 : letters);
}

REFLECT(AlphabetPick) {
    r.Field("alphabetNum", &AlphabetPick::alphabetNum);
    r.Field("mm", &AlphabetPick::mm);
    r.Field("sound", &AlphabetPick::sound);
}
