#include "report.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <list>

#include "user_table.h"

std::int32_t matchScore(const _DBUserInfo &record)
{
    std::int32_t retValue = 0;
    // Adding the raw strcmp results is the score's definition, not a mistaken
    // equality test.
    // NOLINTBEGIN(bugprone-suspicious-string-compare)
    retValue += std::strcmp(record.userName, loginReqMsg.userName);
    retValue += std::strcmp(record.password, loginReqMsg.password);
    retValue += std::strcmp(record.dbName, loginReqMsg.dbName);
    // NOLINTEND(bugprone-suspicious-string-compare)
    return retValue;
}

namespace {
void printTexts(const _DBUserInfo &info)
{
    std::printf("%s\n", info.userName);
    std::printf("%s\n", passwordMask);
    std::printf("%s\n", info.dbName);
}
} // namespace

void printReport()
{
    for (const _DBUserInfo &record : DBUserList) {
        const std::int32_t retValue = matchScore(record);
        printTexts(record);
        std::printf("\n");
        printTexts(loginReqMsg);
        // std::cout shares stdout's buffer, and std::endl flushes it, on
        // purpose: one write per block where stdout is fully buffered, as it
        // is for a file, a pipe or a socket; a terminal gets one write per
        // line.
        std::cout << "retValue = " << retValue << std::endl; // NOLINT(performance-avoid-endl)
        // A block that did not get out whole ends the report. glibc drops
        // what it could not write, so going on would hand a later write the
        // text lines of the next block without its score line.
        if (std::ferror(stdout) != 0 || !std::cout) {
            return;
        }
    }
}
