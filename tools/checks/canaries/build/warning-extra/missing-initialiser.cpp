// Initialises a struct with fewer values than it has members, which -Wextra
// warns about, and -Wall does not.
struct Pair {
    int first;
    int second;
};

Pair one()
{
    return Pair{1};
}
