#pragma once

#include <cstdint>

#include "user_table.h"

// Printed in place of every password: one fixed text, so the report gives
// away neither a password's text nor its length.
constexpr char passwordMask[] = "********";

// Compares record with loginReqMsg: the sum of strcmp over the three fields,
// record first. The results are added as they are, so differences of opposite
// sign can cancel to 0.
std::int32_t matchScore(const _DBUserInfo &record);

// Prints one block of eight lines for every record of DBUserList, compared
// with loginReqMsg, and stops after the first block whose output failed. The
// error is left on stdout for the caller to report.
void printReport();
