// The paths and the emulator of this build tree, kept apart in this file so
// that the files that need nothing specific to a tree compile to the same
// object in every tree and checkout, and a compiler cache can serve them all.

#include "paths.h"

const char *const sourceDir = LOGIN_MATCH_SOURCE_DIR;
const char *const binaryDir = LOGIN_MATCH_BINARY_DIR;
const char *const programPath = LOGIN_MATCH_PROGRAM;
const char *const programEmulator = LOGIN_MATCH_EMULATOR;
