// The process's memory as a soak run watches it: what is resident now, and the most that ever
// was. Both in MiB; a value the system cannot tell is negative.
#pragma once

#include <string>

namespace autoplay {

struct MemoryUse {
    double rssMb = -1.0;   // resident set now
    double peakMb = -1.0;  // the largest resident set so far
};

MemoryUse ReadMemoryUse();

// One decimal, or "unknown" for a negative value, so a parser fails rather than reads a zero.
std::string FormatMb(double mb);

}  // namespace autoplay
