// The profile as game code sees it: static reads and writes by key on the current store.
// With no store set, reads give the kind's zero and writes are dropped, so any scene runs alone.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class PrefsStore;

class PlayerPrefs {
public:
    static void SetStore(PrefsStore* store);  // not owned; nullptr detaches
    static PrefsStore* store();

    static int32_t GetInt(std::string_view key);
    static void SetInt(std::string_view key, int32_t value);
    static float GetFloat(std::string_view key);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key);  // a copy: callers keep it past writes
    static void SetString(std::string_view key, std::string_view value);
};

}  // namespace engine
