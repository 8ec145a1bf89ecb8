# Debian armhf, run under qemu-user.
set(debianArchitecture armhf)
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(debianTriplet arm-linux-gnueabihf)
set(debianQemu arm)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
