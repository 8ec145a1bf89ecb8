// Reads through a pointer that is null.
int first()
{
    int *none = nullptr;
    return *none;
}
