// Checks of the engine's own invariants, for the builds without NDEBUG (the sanitizer pass of
// ./test runs them): a broken one stops the run at once with where and what, instead of
// corrupting the world silently. Release builds compile the condition away unevaluated, so it
// must have no effect of its own; values it names count as used.
//
//     size_t removed = std::erase(parent_->children_, this);
//     ENGINE_ASSERT(removed == 1, "a child is listed once by its parent");
#pragma once

namespace engine {

[[noreturn]] void AssertFailed(const char* condition, const char* invariant, const char* file, int line);

}  // namespace engine

#ifdef NDEBUG
#define ENGINE_ASSERT(condition, invariant) ((void)sizeof(!(condition)))
#else
#define ENGINE_ASSERT(condition, invariant) \
    ((condition) ? (void)0 : ::engine::AssertFailed(#condition, invariant, __FILE__, __LINE__))
#endif
