// login-match: checks the login request against every user record and prints
// one block per record with the comparison score.

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string_view>

#include "messages.h"
#include "report.h"
#include "user_table.h"

namespace {
[[gnu::format(printf, 1, 2)]] int fail(const char *format, ...)
{
    std::fputs(errorPrefix, stderr);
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
    // errno holds the last error the C library reported. printReport stops
    // right after the block whose write failed, so this is normally that
    // write's error; C lets a call that succeeds set errno too, though. When
    // errno is 0, the message gives no reason rather than a wrong one.
    if (errno == 0) {
        return fail("%s", writeError);
    }
    return fail("%s: %s", writeError, std::strerror(errno));
}
} // namespace

int main()
{
    const char *setting = std::getenv(settingName);
    if (setting == nullptr) {
        return fail(settingUnset, settingName);
    }
    if (*setting == '\0') {
        return fail(settingEmpty, settingName);
    }
    if (std::strlen(setting) > maxBasePasswordLength) {
        return fail(settingTooLong, settingName, maxBasePasswordLength);
    }
    basePassword = setting;

    makeDBuserInfo();
    fillLoginRequest();
    printReport();
    return checkStdout();
}
