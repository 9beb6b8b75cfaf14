// The memory a soak run reports follows what the process really holds, in MiB.
#include <gtest/gtest.h>

#include <sys/mman.h>

#include <cstring>

#include "app/autoplay/memory_use.h"

namespace {

TEST(MemoryUse, FollowsMemoryTouchedAndFreedAndThePeakStays) {
    const autoplay::MemoryUse before = autoplay::ReadMemoryUse();
    ASSERT_GT(before.rssMb, 1.0);
    ASSERT_GE(before.peakMb, before.rssMb);

    // Straight from the system, so no allocator (nor a sanitizer's quarantine) keeps it.
    constexpr size_t kMiB = 1024 * 1024, kBlock = 64 * kMiB;
    void* block = mmap(nullptr, kBlock, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(block, MAP_FAILED);
    std::memset(block, 1, kBlock);  // touched, so resident
    const autoplay::MemoryUse held = autoplay::ReadMemoryUse();
    EXPECT_GT(held.rssMb, before.rssMb + 60.0);
    EXPECT_LT(held.rssMb, before.rssMb + 80.0);
    EXPECT_GE(held.peakMb, before.rssMb + 60.0);

    munmap(block, kBlock);
    const autoplay::MemoryUse after = autoplay::ReadMemoryUse();
    EXPECT_LT(after.rssMb, held.rssMb - 60.0);
    EXPECT_GE(after.peakMb, held.peakMb);
}

TEST(MemoryUse, PrintsOneDecimalOrUnknown) {
    EXPECT_EQ(autoplay::FormatMb(27.94), "27.9");
    EXPECT_EQ(autoplay::FormatMb(0.0), "0.0");
    EXPECT_EQ(autoplay::FormatMb(-1.0), "unknown");
}

}  // namespace
