# The common part of the toolchain files beside it: a cross build for one of
# Debian's release architectures, with Debian's cross compiler for the GNU
# triplet debianTriplet (package g++-TRIPLET) and its C library in
# /usr/TRIPLET. debianEmulator runs what the build makes, so CTest runs every
# test through it, and the tests run the program through it.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_CXX_COMPILER ${debianTriplet}-g++)
set(CMAKE_CROSSCOMPILING_EMULATOR ${debianEmulator})

# Libraries, headers and CMake packages come from the target's tree only, so
# an installed GoogleTest of the build machine is not even looked at.
set(CMAKE_FIND_ROOT_PATH /usr/${debianTriplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
