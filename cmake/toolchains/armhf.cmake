# Debian armhf, run under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR arm)
set(debianTriplet arm-linux-gnueabihf)
set(debianEmulator qemu-arm-static -L /usr/${debianTriplet})
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
