/*
 * Checks how GoogleTest prints a character, through one std::string comparison.
 */
#include <gtest/gtest.h>

#include <string>

TEST(Probe, Links)
{
    // The printed form begins 'a', so index 0 is the quote.
    EXPECT_EQ(std::string("a"), testing::PrintToString('a').substr(1, 1));
}
