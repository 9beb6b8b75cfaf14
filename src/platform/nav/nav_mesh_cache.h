// Baked meshes kept for the run, one per name (a scene name), so that loading a scene again
// does not bake again. A name holds the bake of one geometry: asking with other geometry or
// settings bakes anew and replaces it. Safe to use from the loading thread and the main
// thread at once; a caller asking for a bake that is under way waits for it instead of
// baking twice.
#pragma once

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/nav/nav_bake.h"

namespace engine {

class NavMeshCache {
public:
    // The cache scenes and surfaces use.
    static NavMeshCache& Shared();

    // The mesh baked from this geometry under this name, baking it first if needed. A failed
    // bake is returned (with its error) but not kept.
    std::shared_ptr<const NavMeshData> GetOrBake(const std::string& name, const NavGeometry& geometry,
                                                 const NavBakeSettings& settings);
    // The kept mesh for this name and hash, or null; never bakes.
    std::shared_ptr<const NavMeshData> Find(const std::string& name, uint64_t hash) const;
    // Bakes even when a mesh is kept, and keeps the new one.
    std::shared_ptr<const NavMeshData> Rebake(const std::string& name, const NavGeometry& geometry,
                                              const NavBakeSettings& settings);
    void Clear();

    int bakeCount() const;  // bakes run by this cache so far
    size_t size() const;

private:
    struct Entry {
        uint64_t hash = 0;
        std::shared_ptr<const NavMeshData> data;  // null while baking
    };
    std::shared_ptr<const NavMeshData> Run(const std::string& name, const NavGeometry& geometry,
                                           const NavBakeSettings& settings, bool force);

    mutable std::mutex mutex_;
    std::condition_variable baked_;
    std::map<std::string, Entry> entries_;
    int bakes_ = 0;
};

}  // namespace engine
