// Copies a string that it only reads.
#include <string>

bool empty(std::string text)
{
    return text.empty();
}
