#include "platform/core/debug_assert.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

// Straight to standard error, not through the log: the log's sink may be part of what broke.
void AssertFailed(const char* condition, const char* invariant, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: engine invariant broken: %s (%s)\n", file, line, invariant, condition);
    std::fflush(stderr);
    std::abort();
}

}  // namespace engine
