#include "report.h"

#include <cstdio>
#include <cstring>
#include <iostream>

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
        // std::cout shares stdout's buffer, and std::endl flushes it: one
        // write per block when the output is a file or a pipe.
        std::cout << "retValue = " << retValue << std::endl;
    }
}
