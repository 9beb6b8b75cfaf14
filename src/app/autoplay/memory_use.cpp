#include "app/autoplay/memory_use.h"

#include <sys/resource.h>
#include <unistd.h>
#ifdef __EMSCRIPTEN__
#include <emscripten/heap.h>
#endif

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace autoplay {
namespace {

constexpr double kMiB = 1024.0 * 1024.0;

double ResidentNow() {
#if defined(__EMSCRIPTEN__)
    // A page's memory is its one heap, which grows and never gives anything back.
    return static_cast<double>(emscripten_get_heap_size()) / kMiB;
#elif defined(__linux__)
    // The second field of statm is the resident set in pages.
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return -1.0;
    unsigned long size = 0, resident = 0;
    const int got = std::fscanf(f, "%lu %lu", &size, &resident);
    std::fclose(f);
    const long page = ::sysconf(_SC_PAGESIZE);
    if (got != 2 || page <= 0) return -1.0;
    return static_cast<double>(resident) * static_cast<double>(page) / kMiB;
#else
    return -1.0;
#endif
}

double PeakSoFar() {
#if defined(__EMSCRIPTEN__)
    return ResidentNow();  // there is no resource count, and the heap never shrinks
#else
    rusage u{};
    if (::getrusage(RUSAGE_SELF, &u) != 0) return -1.0;
#if defined(__APPLE__)
    return static_cast<double>(u.ru_maxrss) / kMiB;  // bytes there
#else
    return static_cast<double>(u.ru_maxrss) / 1024.0;  // KiB
#endif
#endif
}

}  // namespace

MemoryUse ReadMemoryUse() {
    // The kernel's high-water mark reads per-CPU counters that may lag the exact count in
    // statm by a few hundred pages, so the peak also takes in every resident set read here:
    // it is never less than what is resident now and never falls.
    static std::atomic<double> seen{-1.0};
    MemoryUse m{ResidentNow(), PeakSoFar()};
    if (m.peakMb < 0.0) return m;
    const double most = std::max({seen.load(), m.rssMb, m.peakMb});
    seen.store(most);
    m.peakMb = most;
    return m;
}

std::string FormatMb(double mb) {
    if (mb < 0.0) return "unknown";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", mb);
    return buf;
}

}  // namespace autoplay
