# Debian ppc64el, run under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
set(debianTriplet powerpc64le-linux-gnu)
set(debianEmulator qemu-ppc64le-static -L /usr/${debianTriplet})
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
