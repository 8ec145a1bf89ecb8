// Linked into every test program of a tree whose tests run under a tool
// (LOGIN_MATCH_TOOL): the tree fails unless the tool is really there, so a
// misspelt emulator or a lost flag cannot leave its tests passing unchecked.
// The only file compiled with the tool's name, so that the others compile as
// they do in the developer checks' tree.

#include <gtest/gtest.h>

#include <cstring>

#include "instrumentation.h"

namespace {

TEST(Tool, IsInUse)
{
    if (std::strcmp(LOGIN_MATCH_TOOL, "valgrind") == 0) {
        if (!valgrindKnown) {
            FAIL() << "without <valgrind/valgrind.h> (valgrind), no test can tell that it runs "
                      "under valgrind";
        }
        EXPECT_TRUE(underValgrind()) << "this test program does not run under valgrind";
    } else {
        EXPECT_TRUE(addressSanitized) << "this test program is not built with AddressSanitizer";
    }
}

} // namespace
