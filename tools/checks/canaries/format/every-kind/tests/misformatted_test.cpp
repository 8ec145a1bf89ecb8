// A brace on the line of its function.
int tested() {
    return 0;
}
