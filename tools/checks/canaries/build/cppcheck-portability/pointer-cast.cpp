// Reads a float through a pointer to int.
int bits(float *number)
{
    return *(int *)number;
}
