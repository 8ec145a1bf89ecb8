#pragma once

// The paths that differ from one build tree to another, defined in
// paths.cpp: the checkout's top directory and the build's, the program, and
// the emulator that runs it in a cross build or under valgrind, one word per
// line (empty when the program runs directly).
extern const char *const sourceDir;
extern const char *const binaryDir;
extern const char *const programPath;
extern const char *const programEmulator;
