// Divides integers where a fraction is wanted. The fault is in a header, in a
// folder named src as the program's headers are, which .clang-tidy's
// HeaderFilterRegex names: so the canary shows that the headers are judged.
#pragma once

inline double half(int whole)
{
    return whole / 2;
}
