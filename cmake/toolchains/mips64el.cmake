# Debian mips64el, run under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR mips64)
set(debianTriplet mips64el-linux-gnuabi64)
set(debianEmulator qemu-mips64el-static -L /usr/${debianTriplet})
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
