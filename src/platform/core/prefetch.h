// Loops that visit thousands of heap objects one after another (a crowd's components, its
// colliders) spend most of their time waiting for memory, since each object sits somewhere
// else. They ask for the objects a few turns ahead while they work on this one.
#pragma once

#include <cstddef>

namespace engine {

// Starts loading the cache line at `p`; any address, null included, is harmless.
inline void Prefetch(const void* p) { __builtin_prefetch(p); }

// Starts loading the `bytes` bytes from `p`, line by line.
inline void PrefetchBytes(const void* p, size_t bytes) {
    const char* c = static_cast<const char*>(p);
    if (!c) return;
    for (size_t at = 0; at < bytes; at += 64) __builtin_prefetch(c + at);
}

}  // namespace engine
