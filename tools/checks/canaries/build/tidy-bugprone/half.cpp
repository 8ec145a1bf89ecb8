// Includes a header with a fault of clang-tidy's bugprone group.
#include "src/integer-division.h"

double quarter(int whole)
{
    return half(whole) / 2.0;
}
