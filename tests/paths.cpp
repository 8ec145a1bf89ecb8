// The paths and the emulator of this build tree, in a file of their own:
// the files that need nothing of a tree's own compile to the same object in
// every tree and checkout, so a compiler cache serves them all.

#include "paths.h"

const char *const sourceDir = LOGIN_MATCH_SOURCE_DIR;
const char *const binaryDir = LOGIN_MATCH_BINARY_DIR;
const char *const programPath = LOGIN_MATCH_PROGRAM;
const char *const programEmulator = LOGIN_MATCH_EMULATOR;
