// Linked into every test program of a tree whose tests run under a tool
// (LOGIN_MATCH_TOOL): the tree fails unless the tool is really there, so a
// misspelt emulator or a lost flag cannot leave its tests passing unchecked.

#include <gtest/gtest.h>

#include <cstring>

#if __has_include(<valgrind/valgrind.h>)
#include <valgrind/valgrind.h>
#define LOGIN_MATCH_KNOWS_VALGRIND 1
#else
#define LOGIN_MATCH_KNOWS_VALGRIND 0
#endif

namespace {

bool addressSanitized()
{
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#else
    return false;
#endif
#else
    return false;
#endif
}

TEST(Tool, IsInUse)
{
    if (std::strcmp(LOGIN_MATCH_TOOL, "valgrind") == 0) {
#if LOGIN_MATCH_KNOWS_VALGRIND
        EXPECT_NE(RUNNING_ON_VALGRIND, 0U) << "this test program does not run under valgrind";
#else
        ADD_FAILURE() << "without <valgrind/valgrind.h> (valgrind), no test can tell that it runs "
                         "under valgrind";
#endif
    } else {
        EXPECT_TRUE(addressSanitized()) << "this test program is not built with AddressSanitizer";
    }
}

} // namespace
