// The faults that the tree's tool must catch, one test for each. Each runs
// as a separate canary, a test that must fail (tests/CMakeLists.txt); run by
// hand they pass, as only the tool sees the faults.

#include <gtest/gtest.h>

#include <climits>

namespace {

// Volatile, so that the compiler can neither drop an allocation or a read
// nor work out a result at compile time.
int *volatile kept = nullptr;
volatile int big = INT_MAX;
volatile int past = 2;
volatile int sink = 0;

TEST(Canary, Leaks)
{
    kept = new int[4]{};
    kept = nullptr;
}

TEST(Canary, OverflowsAnInt)
{
    sink = big + 1;
}

TEST(Canary, ReadsPastAnArray)
{
    const int *two = new int[2]{};
    sink = two[past];
    delete[] two;
}

} // namespace
