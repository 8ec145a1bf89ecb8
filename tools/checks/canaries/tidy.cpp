// Takes strcmp's result for a truth value, which clang-tidy finds.
#include <cstring>

int same(const char *a, const char *b)
{
    if (std::strcmp(a, b)) {
        return 0;
    }
    return 1;
}
