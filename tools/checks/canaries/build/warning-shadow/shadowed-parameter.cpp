// Declares a loop variable with the name of a parameter, which -Wshadow warns
// about.
int sum(int count)
{
    int total = count;
    for (int count = 0; count < 2; ++count) {
        total += count;
    }
    return total;
}
