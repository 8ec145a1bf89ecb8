// A test that skips, run as a test that must fail in every tree that lets no
// test skip (tests/CMakeLists.txt); elsewhere, and run by hand, it skips.

#include <gtest/gtest.h>

#include "skip.h"

namespace {

TEST(Canary, Skips)
{
    SKIPPED("a probe");
}

} // namespace
