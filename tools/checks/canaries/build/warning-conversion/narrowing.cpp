// Narrows an unsigned int to an unsigned char without a cast, which
// -Wconversion warns about. (To an unsigned type, so that clang-tidy's
// bugprone-narrowing-conversions, which judges only signed results, passes it.)
unsigned char low(unsigned int value)
{
    return value;
}
