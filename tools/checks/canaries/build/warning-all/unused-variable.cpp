// Has a variable that is never used, which -Wall warns about.
int main()
{
    int unused = 0;
    return 0;
}
