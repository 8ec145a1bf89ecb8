// Has a parameter that is never used, which -Wextra warns about.
int zero(int unused)
{
    return 0;
}
