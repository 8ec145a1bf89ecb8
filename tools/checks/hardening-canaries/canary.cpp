// What each protection guards, so that a program without it shows it: a
// buffer on the stack for the stack protector, and calls whose sizes only
// the running program knows, which fortified code checks.
#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    char name[64];
    std::snprintf(name, static_cast<std::size_t>(argc) * 8, "%s", argv[0]);
    std::printf("%d %s\n", argc, name);
    return 0;
}
