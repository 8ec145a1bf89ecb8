#pragma once

// Whether this test program is built with AddressSanitizer, and whether it
// runs under valgrind: both replace some of the C library's functions, strcmp
// among them.

// Without valgrind's header (valgrind), no program can tell that it runs
// under valgrind.
#if __has_include(<valgrind/valgrind.h>)
#include <valgrind/valgrind.h>
constexpr bool valgrindKnown = true;
#else
#define RUNNING_ON_VALGRIND 0
constexpr bool valgrindKnown = false;
#endif

#if defined(__SANITIZE_ADDRESS__)
constexpr bool addressSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool addressSanitized = true;
#else
constexpr bool addressSanitized = false;
#endif
#else
constexpr bool addressSanitized = false;
#endif

inline bool underValgrind()
{
    return RUNNING_ON_VALGRIND != 0;
}
