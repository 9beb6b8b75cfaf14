/*
 * Numbers asked-about types from an atomic counter and grows a class's offset table on demand,
 * filling skipped slots with kUnknown.
 */
#include "platform/core/component_type.h"

#include <atomic>

namespace engine {

namespace detail {
int NextAskedType() {
    static std::atomic<int> next{0};
    return next++;
}
}  // namespace detail

void ComponentClass::Learn(int asked, std::ptrdiff_t offset) {
    if (asked < 0) return;
    if (static_cast<size_t>(asked) >= offsets_.size()) offsets_.resize(static_cast<size_t>(asked) + 1, kUnknown);
    offsets_[asked] = offset;
}

}  // namespace engine
