# cmake -P list.cmake: a line for each check of the registry,
# cmake/checks.cmake, with its name, its labels and its packages, separated
# by tabs, as tools/check --help and --packages show them. The registry is
# read in script mode, which needs neither a compiler nor a build tool.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../../../cmake/checks.cmake)
get_property(checks GLOBAL PROPERTY loginMatchChecks)
list(JOIN checks "\n" checks)
execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${checks}")
