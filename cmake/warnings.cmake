# The warnings that every target of the project is compiled with, where the
# compiler is GCC or Clang. Read by CMakeLists.txt, which gives them to the
# targets, and by tools/checks/flags.cmake, which shows that every compile of
# a tree with warnings as errors has them. Each has a canary of the build
# check in tools/checks/canaries/build/warning-NAME, a file with a warning
# that only this flag gives (-Wformat=2 is warning-format-2).
set(loginMatchWarnings -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wformat=2 -Wundef)
