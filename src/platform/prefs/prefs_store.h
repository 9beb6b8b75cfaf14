// The per-device key-value store behind the player's profile.
//
// Values are 32-bit ints, 32-bit floats or texts, one kind per key. A missing key, or a key read
// as a kind it does not hold, reads as that kind's zero (0, 0.0f, ""); writing another kind
// replaces the key's kind. Reads and writes only touch memory (a read allocates nothing), so
// game code may read keys every frame. Changed keys are remembered (writing the value a key
// already holds is no change) and Flush writes just those to one SQLite file (WAL) in one
// transaction, with keys and values bound as parameters.
//
// Bad files never stop the game: an empty, truncated, corrupt or foreign file is renamed to
// "<file>.bad-<UTC yyyymmdd-hhmmss>" (with its -wal/-shm), one log line says so, and play goes
// on with a fresh profile. Rows that do not fit their kind are skipped with a log line. A failed
// flush logs, keeps the changes dirty and is retried by the next flush; if the file was removed
// under us, the next flush writes the whole profile to a new file.
//
// Main thread only; nothing here throws.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

enum class Durability {
    Normal,  // end of frame: survives a killed process (synchronous=NORMAL)
    Full,    // pause, scene change, quit: survives a power cut (synchronous=FULL)
};

class PrefsStore {
public:
    // Loads every row of `file` (creating its folder and the file when missing). Never null:
    // when the file cannot be opened at all the store keeps this run's profile in memory.
    static std::unique_ptr<PrefsStore> OpenFile(const std::filesystem::path& file);
    // No file behind it; Flush only forgets what changed.
    static std::unique_ptr<PrefsStore> InMemory();

    ~PrefsStore();  // flushes what is still dirty (Full)
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    int32_t GetInt(std::string_view key) const;
    float GetFloat(std::string_view key) const;
    // The reference stays valid while the store lives; its text changes with later writes.
    const std::string& GetString(std::string_view key) const;

    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    void Flush(Durability durability);
    bool dirty() const { return !dirty_.empty(); }

private:
    enum class Kind : uint8_t { Int, Float, Text };
    struct Entry {
        Kind kind = Kind::Int;
        bool dirty = false;
        int32_t i = 0;
        float f = 0.0f;
        std::string text;
    };
    // Not noexcept on purpose: the standard library then keeps each key's hash in its node, so a
    // lookup never rehashes stored keys while it walks a bucket.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using Map = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;
    struct Db;  // the SQLite side, kept out of this header

    PrefsStore();
    Map::value_type& Node(std::string_view key, Kind kind, bool& changed);
    void MarkDirty(Map::value_type& node);
    void ForgetDirty();
    bool WriteDirty(Durability durability, std::string& problem);

    Map values_;
    std::vector<Map::value_type*> dirty_;  // map nodes never move, so these stay valid
    std::unique_ptr<Db> db_;               // empty for an in-memory store
};

}  // namespace engine
