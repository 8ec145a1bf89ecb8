# Debian s390x, run under qemu-user.
set(debianArchitecture s390x)
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(debianTriplet s390x-linux-gnu)
set(debianQemu s390x)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
