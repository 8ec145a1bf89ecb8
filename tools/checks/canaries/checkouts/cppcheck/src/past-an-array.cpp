// Reads past the end of an array.
#include "past-an-array.h"

int last()
{
    int two[2] = {0, 0};
    return two[2];
}
