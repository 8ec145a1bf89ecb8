// login-match: checks the login request against every user record and prints
// one block per record with the comparison score.

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "report.h"
#include "user_table.h"

namespace {
int fail(const char *message)
{
    std::fprintf(stderr, "login-match: %s\n", message);
    return EXIT_FAILURE;
}

// The report is the program's product: if any of it did not get out, say so
// and fail, so that scripts do not take a truncated report for a good one.
int checkStdout()
{
    if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0 && std::cout.good()) {
        return EXIT_SUCCESS;
    }
    // errno is left by the last failed write, whether that was this flush or
    // an earlier one; fall back to a generic reason should it have been lost.
    const int reason = errno != 0 ? errno : EIO;
    std::fprintf(stderr, "login-match: write error: %s\n", std::strerror(reason));
    return EXIT_FAILURE;
}
} // namespace

int main()
{
    const char *setting = std::getenv("LOGIN_MATCH_BASE_PASSWORD");
    if (setting == nullptr) {
        return fail("LOGIN_MATCH_BASE_PASSWORD is not set");
    }
    if (*setting == '\0') {
        return fail("LOGIN_MATCH_BASE_PASSWORD is empty");
    }
    if (std::strlen(setting) > maxBasePasswordLength) {
        return fail("LOGIN_MATCH_BASE_PASSWORD is longer than 23 bytes");
    }
    basePassword = setting;

    makeDBuserInfo();
    fillLoginRequest();
    printReport();
    return checkStdout();
}
