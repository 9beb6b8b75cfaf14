// The engine's invariant checks, which only builds without NDEBUG carry (the sanitizer pass):
// each case breaks one invariant that would otherwise corrupt the world without a sound.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/routine.h"
#include "platform/core/world.h"

namespace {

[[maybe_unused]] engine::Routine EndsAtOnce() { co_return; }

struct Broken {
    const char* invariant;
    std::function<void()> breakIt;
};

TEST(Invariants, ABrokenOneStopsTheRunNamingIt) {
#ifdef NDEBUG
    GTEST_SKIP() << "invariant checks are compiled out with NDEBUG";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const Broken cases[] = {
        // The child would keep a parent that the other world frees.
        {"a parent belongs to the same world",
         [] {
             engine::World a;
             engine::GameObject* child = a.CreateObject("child");
             engine::World b;
             child->SetParent(b.CreateObject("parent"));
         }},
        {"a finished routine is not resumed",
         [] {
             engine::Routine::Handle h = EndsAtOnce().release();
             engine::Routine::Begin(h);
             engine::Routine::Begin(h);
         }},
    };
    for (const Broken& c : cases) EXPECT_DEATH(c.breakIt(), c.invariant) << c.invariant;
#endif
}

}  // namespace
