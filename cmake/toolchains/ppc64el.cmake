# Debian ppc64el, run under qemu-user.
set(debianArchitecture ppc64el)
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
set(debianTriplet powerpc64le-linux-gnu)
set(debianQemu ppc64le)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
