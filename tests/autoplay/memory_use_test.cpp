// The memory a soak run reports follows what the process really holds, in MiB.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "app/autoplay/memory_use.h"

namespace {

TEST(MemoryUse, FollowsMemoryTouchedAndFreedAndThePeakStays) {
    const autoplay::MemoryUse before = autoplay::ReadMemoryUse();
    ASSERT_GT(before.rssMb, 1.0);
    ASSERT_GE(before.peakMb, before.rssMb);

    constexpr size_t kMiB = 1024 * 1024, kBlock = 64 * kMiB;
    auto block = std::make_unique<char[]>(kBlock);
    std::memset(block.get(), 1, kBlock);  // touched, so resident
    const autoplay::MemoryUse held = autoplay::ReadMemoryUse();
    volatile char keep = block[kBlock - 1];
    (void)keep;
    EXPECT_GT(held.rssMb, before.rssMb + 60.0);
    EXPECT_LT(held.rssMb, before.rssMb + 80.0);
    EXPECT_GE(held.peakMb, before.rssMb + 60.0);

    block.reset();  // a block this large goes back to the system at once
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
