// No space after a keyword.
int probe(int value)
{
    if(value) {
        return 1;
    }
    return 0;
}
