// For tests that draw through the GL driver: the driver keeps a few allocations of its own,
// which the leak checker of the sanitizer build reports once SDL unloads the driver. What is
// allocated while a LeakCheckPause lives is not counted as a leak; elsewhere it does nothing.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace testing_support {

struct [[maybe_unused]] LeakCheckPause {
#if defined(__SANITIZE_ADDRESS__)
    LeakCheckPause() { __lsan_disable(); }
    ~LeakCheckPause() { __lsan_enable(); }
    LeakCheckPause(const LeakCheckPause&) = delete;
    LeakCheckPause& operator=(const LeakCheckPause&) = delete;
#endif
};

}  // namespace testing_support
