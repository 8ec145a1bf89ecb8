# Debian mips64el, run under qemu-user.
set(debianArchitecture mips64el)
set(CMAKE_SYSTEM_PROCESSOR mips64)
set(debianTriplet mips64el-linux-gnuabi64)
set(debianQemu mips64el)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
