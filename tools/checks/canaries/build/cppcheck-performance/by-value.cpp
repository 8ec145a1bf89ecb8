// Copies a string that it only reads. clang-tidy, which the build runs
// first, reports the same fault, and is silenced here so that cppcheck's
// finding shows.
#include <string>

bool empty(std::string text) // NOLINT(performance-unnecessary-value-param)
{
    return text.empty();
}
