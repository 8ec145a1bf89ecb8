# Debian arm64, run under qemu-user.
set(debianArchitecture arm64)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(debianTriplet aarch64-linux-gnu)
set(debianQemu aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
