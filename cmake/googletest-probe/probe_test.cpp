#include <gtest/gtest.h>

#include <string>

// Registering a test and comparing strings both call into GoogleTest with
// std::string, so a GoogleTest built for another C++ standard library does
// not link.
TEST(Probe, Links)
{
    EXPECT_EQ(std::string("a"), "a");
}
