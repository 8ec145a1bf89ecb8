# Debian armel, run under qemu-user.
set(debianArchitecture armel)
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(debianTriplet arm-linux-gnueabi)
set(debianQemu arm)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
