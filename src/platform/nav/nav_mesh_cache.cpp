/*
 * Hands out baked meshes by name, with a hash of geometry and settings deciding whether the kept
 * one still fits. GetOrBake and Rebake both go through Run, which claims a slot with null data
 * under the mutex, bakes with the mutex released, then locks again to fill the slot. That null
 * slot tells other threads asking for the same hash to wait on the condition variable.
 */
#include "platform/nav/nav_mesh_cache.h"

namespace engine {

NavMeshCache& NavMeshCache::Shared() {
    static NavMeshCache cache;
    return cache;
}

std::shared_ptr<const NavMeshData> NavMeshCache::GetOrBake(const std::string& name, const NavGeometry& geometry,
                                                           const NavBakeSettings& settings) {
    return Run(name, geometry, settings, false);
}

std::shared_ptr<const NavMeshData> NavMeshCache::Rebake(const std::string& name, const NavGeometry& geometry,
                                                        const NavBakeSettings& settings) {
    return Run(name, geometry, settings, true);
}

std::shared_ptr<const NavMeshData> NavMeshCache::Run(const std::string& name, const NavGeometry& geometry,
                                                     const NavBakeSettings& settings, bool force) {
    const uint64_t hash = NavBakeHash(geometry, settings);
    std::unique_lock lock(mutex_);
    // A loop, because a wake-up may concern another name, and a failed bake erases its slot: a
    // waiter then finds nothing and bakes for itself.
    for (;;) {
        auto it = entries_.find(name);
        if (it == entries_.end() || it->second.hash != hash) break;
        if (it->second.data) {
            if (!force) return it->second.data;
            break;
        }
        baked_.wait(lock);  // the same bake is under way on another thread
    }
    // Replaces whatever the name held. Callers that still hold the old mesh keep it alive through
    // their shared_ptr.
    entries_[name] = Entry{hash, nullptr};
    ++bakes_;
    lock.unlock();

    auto data = std::make_shared<const NavMeshData>(Bake(geometry, settings));

    lock.lock();
    auto it = entries_.find(name);
    // Only fill the slot this bake claimed; a newer request for the name may have replaced it.
    if (it != entries_.end() && it->second.hash == hash && !it->second.data) {
        if (data->ok())
            it->second.data = data;
        else
            entries_.erase(it);
    }
    lock.unlock();
    baked_.notify_all();
    return data;
}

std::shared_ptr<const NavMeshData> NavMeshCache::Find(const std::string& name, uint64_t hash) const {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(name);
    return it != entries_.end() && it->second.hash == hash ? it->second.data : nullptr;
}

void NavMeshCache::Clear() {
    std::lock_guard lock(mutex_);
    // Bakes under way keep their slots; they finish and fill them.
    std::erase_if(entries_, [](const auto& e) { return e.second.data != nullptr; });
}

int NavMeshCache::bakeCount() const {
    std::lock_guard lock(mutex_);
    return bakes_;
}

size_t NavMeshCache::size() const {
    std::lock_guard lock(mutex_);
    size_t n = 0;
    for (const auto& e : entries_)
        if (e.second.data) ++n;
    return n;
}

}  // namespace engine
