# Debian i386. An x86-64 kernel runs its programs itself, through the cross
# C library's loader.
set(debianArchitecture i386)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(debianTriplet i686-linux-gnu)
set(debianLoader lib/ld-linux.so.2)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
