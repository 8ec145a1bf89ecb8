// Takes strcmp's result for a truth value.
#include "integer-division.h"

extern "C" int strcmp(const char *left, const char *right);

bool same(const char *left, const char *right)
{
    if (strcmp(left, right)) {
        return false;
    }
    return true;
}
