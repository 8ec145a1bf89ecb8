// Writes past the end of an array.
#pragma once

inline void clear()
{
    char three[3];
    three[3] = 0;
}
