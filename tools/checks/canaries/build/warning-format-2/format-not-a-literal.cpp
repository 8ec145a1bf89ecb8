// Passes printf a format that is not a string literal, which -Wformat=2
// warns about and -Wformat, which -Wall has, does not.
#include <cstdio>

void say(const char *format)
{
    std::printf(format, 1);
}
