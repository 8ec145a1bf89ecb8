// Linked into every test program that a tree runs whole
// (LOGIN_MATCH_TEST_WHOLE_PROGRAMS): the program fails unless GoogleTest runs
// it as the tree says, shuffled and LOGIN_MATCH_RUNS times or more, so a run
// that lost a flag cannot pass unseen. The only file compiled with how the
// tree runs its programs, so that the others compile the same in every tree.

#include <gtest/gtest.h>

#ifndef LOGIN_MATCH_RUNS
#error the build says how often a whole test program runs
#endif

namespace {

// Run by hand, a program passes here with the flags of its test, which
// `ctest -N -V` shows, or with more repeats.
TEST(Settings, AreTheTrees)
{
    EXPECT_TRUE(GTEST_FLAG_GET(shuffle))
        << "this program runs without --gtest_shuffle, which its tree gives every program that "
           "it runs whole";
    // A negative count repeats for ever.
    const int runs = GTEST_FLAG_GET(repeat);
    EXPECT_TRUE(runs < 0 || runs >= LOGIN_MATCH_RUNS)
        << "this program runs with --gtest_repeat=" << runs
        << ", not --gtest_repeat=" << LOGIN_MATCH_RUNS
        << ", which its tree gives every program that it runs whole";
}

} // namespace
