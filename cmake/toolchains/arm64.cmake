# Debian arm64, run under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(debianTriplet aarch64-linux-gnu)
set(debianEmulator qemu-aarch64-static -L /usr/${debianTriplet})
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
