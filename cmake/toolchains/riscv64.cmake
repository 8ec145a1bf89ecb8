# Debian riscv64, run under qemu-user.
set(debianArchitecture riscv64)
set(CMAKE_SYSTEM_PROCESSOR riscv64)
set(debianTriplet riscv64-linux-gnu)
set(debianQemu riscv64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
