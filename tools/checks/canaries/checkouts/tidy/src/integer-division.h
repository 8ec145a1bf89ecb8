// Divides integers where a fraction is wanted.
#pragma once

inline double half(int whole)
{
    return whole / 2;
}
