#pragma once

#include <cstring>

// strcmp through a volatile pointer, so the compiler cannot fold it: the
// expected scores come from the same strcmp that the code under test calls.
inline int (*volatile runtimeStrcmp)(const char *, const char *) = std::strcmp;
