/*
 * Forwards static calls to one shared store pointer, testing it for null each time.
 */
#include "platform/prefs/player_prefs.h"

#include "platform/prefs/prefs_store.h"

namespace engine {
namespace {
// Has no lock and is tested only for null, so detach the store before destroying it.
PrefsStore* current = nullptr;
}  // namespace

void PlayerPrefs::SetStore(PrefsStore* store) { current = store; }
PrefsStore* PlayerPrefs::store() { return current; }

int32_t PlayerPrefs::GetInt(std::string_view key) { return current ? current->GetInt(key) : 0; }

void PlayerPrefs::SetInt(std::string_view key, int32_t value) {
    if (current) current->SetInt(key, value);
}

float PlayerPrefs::GetFloat(std::string_view key) { return current ? current->GetFloat(key) : 0.0f; }

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    if (current) current->SetFloat(key, value);
}

// The store returns a reference to its own text, which a later SetString overwrites in place;
// returning by value copies it first.
std::string PlayerPrefs::GetString(std::string_view key) { return current ? current->GetString(key) : std::string(); }

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    if (current) current->SetString(key, value);
}

}  // namespace engine
