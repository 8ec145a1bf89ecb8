#pragma once

#include <string>

// Skips the calling test, which must then return, for the reason given. A
// build that lets no test skip (LOGIN_MATCH_SKIP_FAILS) fails it instead, at
// the caller's line. The checks' builds do that: their platforms give every
// test what it needs, so a skip there could only hide a fault.
void skippedAt(const char *file, int line, const std::string &reason);
#define SKIPPED(reason) skippedAt(__FILE__, __LINE__, reason)
