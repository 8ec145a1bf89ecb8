// The state the process starts with can be seen only before anything builds
// the table or fills the request, so this check is a separate test program
// with no other test in it: it passes in any order and however often it is
// repeated.

#include <gtest/gtest.h>

#include <cstring>

#include "user_table.h"

namespace {

TEST(StartUp, ListIsEmptyAndRequestIsAllZero)
{
    EXPECT_TRUE(DBUserList.empty());
    const _DBUserInfo zero{};
    EXPECT_EQ(std::memcmp(&loginReqMsg, &zero, sizeof zero), 0);
}

} // namespace
