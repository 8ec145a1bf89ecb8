// Reads past an array, which cppcheck finds.
int main()
{
    int two[2] = {0, 0};
    return two[2];
}
