// Linked into every test program that a tree runs whole
// (LOGIN_MATCH_TEST_WHOLE_PROGRAMS): the program fails unless GoogleTest runs
// it as the tree says, shuffled and LOGIN_MATCH_RUNS times or more, so a run
// that lost a flag cannot pass unseen. The only file compiled with how the
// tree runs its programs, so that the others compile the same in every tree.

#include <gtest/gtest.h>

#include <csignal>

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

// The tree starts each program with SIGPIPE and SIGXFSZ ignored, as a shell
// that was started so passes them on, so that the harness is seen to give the
// program under test the defaults that the cases rely on.
TEST(Settings, StartWithPipeAndFileSizeSignalsIgnored)
{
    for (const int signal : {SIGPIPE, SIGXFSZ}) {
        struct sigaction action {};
        ASSERT_EQ(sigaction(signal, nullptr, &action), 0);
        EXPECT_EQ(action.sa_handler, SIG_IGN)
            << "this program started without signal " << signal
            << " ignored, which its tree ignores for every program that it runs whole";
    }
}

} // namespace
