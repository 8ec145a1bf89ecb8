// Declares an array of no elements, which ISO C++ forbids and GCC allows
// unless -Wpedantic asks.
struct Empty {
    int none[0];
};
