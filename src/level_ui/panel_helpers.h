// Small steps every level panel takes: showing or hiding an object that may be unset, and
// adding to an integer profile key without running past the integer's range.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/prefs/player_prefs.h"
#include "profile/balance.h"
#include "profile/profile_keys.h"

namespace level_ui {

inline void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}
inline void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) { SetShown(object.get(), shown); }

inline int32_t ClampToInt(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// A counter that saturates instead of wrapping round to a negative number.
inline void AddToInt(std::string_view key, int64_t amount) { Balance::Add(key, amount); }

// The level number analytics count with: the stored index + 1.
inline std::string LevelNumberText() {
    return std::to_string(int64_t{engine::PlayerPrefs::GetInt(keys::selectedLevel)} + 1);
}

}  // namespace level_ui
