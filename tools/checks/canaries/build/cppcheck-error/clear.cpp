// Includes a header with an error that cppcheck reports.
#include "src/past-an-array.h"

void clearTwice()
{
    clearAll();
    clearAll();
}
