// Leaves a member uninitialised.
struct Count {
    Count() {}
    int value;
};
