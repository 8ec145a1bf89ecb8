#pragma once

#include <string>

// Skips the calling test, which must then return, for the reason given. A
// build that lets no test skip (LOGIN_MATCH_SKIP_FAILS) fails it instead, at
// the caller's line: the checks' builds, for whose platforms every test has
// what it needs, so that a skip there can only have hidden what a test
// checks.
void skippedAt(const char *file, int line, const std::string &reason);
#define SKIPPED(reason) skippedAt(__FILE__, __LINE__, reason)
