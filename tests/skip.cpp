// The only test file compiled with LOGIN_MATCH_SKIP_FAILS, so that the
// others compile the same in every tree.

#include "skip.h"

#include <gtest/gtest.h>

#ifndef LOGIN_MATCH_SKIP_FAILS
#error the build says whether a test may skip
#endif

void skippedAt(const char *file, int line, const std::string &reason)
{
#if LOGIN_MATCH_SKIP_FAILS
    ADD_FAILURE_AT(file, line) << "skipped, which this build lets no test do: " << reason;
#else
    static_cast<void>(file);
    static_cast<void>(line);
    GTEST_SKIP() << reason;
#endif
}
