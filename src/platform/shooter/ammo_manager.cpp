/*
 * Keeps rounds in a flat list searched linearly by name and id together. AddAmmo is what creates
 * entries; Count and Take treat an unknown pair as zero rounds. Sums are made in 64 bits and
 * capped, so counts do not wrap.
 */
#include "platform/shooter/ammo_manager.h"

#include <limits>

#include "platform/core/log.h"

namespace engine {

AmmoEntry* AmmoManager::Find(std::string_view name, int32_t id) {
    for (AmmoEntry& e : ammo)
        if (e.id == id && e.name == name) return &e;
    return nullptr;
}

const AmmoEntry* AmmoManager::Find(std::string_view name, int32_t id) const {
    return const_cast<AmmoManager*>(this)->Find(name, id);
}

bool AmmoManager::AddAmmo(std::string_view name, int32_t id, int32_t amount) {
    if (amount < 0) {
        Log("AmmoManager: refused to add " + std::to_string(amount) + " rounds of '" + std::string(name) + "'");
        return false;
    }
    AmmoEntry* e = Find(name, id);
    if (!e) {
        ammo.push_back({std::string(name), id, 0});
        // Entries live in a vector, so a pointer from here or from Find is good only until another
        // entry is added.
        e = &ammo.back();
    }
    const int64_t sum = static_cast<int64_t>(e->count) + amount;
    // With 2147483647 held, adding 10 leaves 2147483647.
    e->count = static_cast<int32_t>(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max()));
    return true;
}

int32_t AmmoManager::Count(std::string_view name, int32_t id) const {
    const AmmoEntry* e = Find(name, id);
    return e ? e->count : 0;
}

int32_t AmmoManager::Take(std::string_view name, int32_t id, int32_t amount) {
    AmmoEntry* e = Find(name, id);
    if (!e || amount <= 0) return 0;
    // A negative count is taken as 0, so Take cannot hand out rounds or raise the count.
    int32_t taken = std::min(amount, std::max(e->count, 0));
    e->count -= taken;
    return taken;
}

int32_t AmmoManager::totalRounds() const {
    int64_t total = 0;
    for (const AmmoEntry& e : ammo) total += std::max(e.count, 0);
    return static_cast<int32_t>(std::min<int64_t>(total, std::numeric_limits<int32_t>::max()));
}

REFLECT(AmmoManager) { AmmoManager::ReflectBase(r); }

}  // namespace engine
