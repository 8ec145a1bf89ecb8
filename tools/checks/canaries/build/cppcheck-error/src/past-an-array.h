// Writes past the end of an array, in a header, which cppcheck judges as
// part of each source that includes it.
#pragma once

inline void clear(char *three)
{
    three[0] = 0;
}

inline void clearAll()
{
    char three[3];
    clear(three);
    // The fault is cppcheck's to report: newer clang-tidy reports it first.
    three[3] = 0; // NOLINT(clang-analyzer-security.ArrayBound)
}
