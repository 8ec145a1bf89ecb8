// login-match: checks the login request against every user record and prints
// one block per record with the comparison score.

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "report.h"
#include "user_table.h"

namespace {
[[gnu::format(printf, 1, 2)]] int fail(const char *format, ...)
{
    std::fputs("login-match: ", stderr);
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fputs("\n", stderr);
    return EXIT_FAILURE;
}

// The report is the program's product: if any of it did not get out, say so
// and fail, so that scripts do not take a truncated report for a good one.
int checkStdout()
{
    if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0 && std::cout.good()) {
        return EXIT_SUCCESS;
    }
    // errno holds the last reason the C library gave. printReport stops right
    // after the block whose write failed, so that is the failed write's,
    // unless a call since then set errno although it succeeded, as C allows.
    // Without a reason, none is made up.
    if (errno == 0) {
        return fail("write error");
    }
    return fail("write error: %s", std::strerror(errno));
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
        return fail("LOGIN_MATCH_BASE_PASSWORD is longer than %zu bytes", maxBasePasswordLength);
    }
    basePassword = setting;

    makeDBuserInfo();
    fillLoginRequest();
    printReport();
    return checkStdout();
}
