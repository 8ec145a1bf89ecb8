# The common part of the toolchain files beside it: a cross build for one of
# Debian's architectures, debianArchitecture, with Debian's cross compiler
# for the GNU triplet debianTriplet (package g++-TRIPLET) and its C library
# in /usr/TRIPLET. The emulator runs what the build makes, so CTest runs
# every test through it, and the tests run the program through it: qemu-user
# for debianQemu, its static build where that is installed; or, where
# debianLoader names one, the cross C library's loader.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_CXX_COMPILER ${debianTriplet}-g++)

if(DEFINED debianLoader)
    set(CMAKE_CROSSCOMPILING_EMULATOR /usr/${debianTriplet}/${debianLoader}
        --library-path /usr/${debianTriplet}/lib)
else()
    find_program(qemu NAMES qemu-${debianQemu}-static qemu-${debianQemu} NO_CACHE)
    if(NOT qemu)
        message(FATAL_ERROR "Neither qemu-${debianQemu}-static nor qemu-${debianQemu} runs the "
            "programs of this ${debianArchitecture} build (on Debian: apt-get install qemu-user)")
    endif()
    set(CMAKE_CROSSCOMPILING_EMULATOR ${qemu} -L /usr/${debianTriplet})
endif()

# Libraries, headers and CMake packages come from the target's tree only, so
# an installed GoogleTest of the build machine is not even looked at.
set(CMAKE_FIND_ROOT_PATH /usr/${debianTriplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
