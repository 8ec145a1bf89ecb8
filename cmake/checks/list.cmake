# cmake -DOUTPUT=FILE -P cmake/checks/list.cmake: appends to FILE a line for
# each developer check of cmake/checks.cmake, with its name, labels, packages
# and description, tab apart, without configuring anything; tools/check
# takes its names, its help and its packages from there.
if(NOT OUTPUT)
    message(FATAL_ERROR "usage: cmake -DOUTPUT=FILE -P cmake/checks/list.cmake")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/../checks.cmake)
