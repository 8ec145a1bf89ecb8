# Debian s390x, run under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(debianTriplet s390x-linux-gnu)
set(debianEmulator qemu-s390x-static -L /usr/${debianTriplet})
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
