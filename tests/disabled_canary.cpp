// One disabled test, which GoogleTest counts at the end of every run: a
// program that a tree runs whole must fail on that count (tests/CMakeLists.txt).

#include <gtest/gtest.h>

namespace {

TEST(Canary, DISABLED_IsNotRun) {}

} // namespace
