// Formatted in clang-format's default style, not in the one of .clang-format.
int answer() {
  int value = 42;
  return value;
}
