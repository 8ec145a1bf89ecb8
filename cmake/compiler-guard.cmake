# CMake reads CXX only when a build directory is first configured. Naming
# another compiler later would otherwise be ignored without a word, and the
# build would go on with the old one. The CXX of the first configure is kept,
# since a CMAKE_CXX_COMPILER given then rightly wins over it.
if(NOT DEFINED LOGIN_MATCH_FIRST_CXX)
    set(LOGIN_MATCH_FIRST_CXX "$ENV{CXX}" CACHE INTERNAL "CXX when the build directory was made")
elseif(NOT "$ENV{CXX}" STREQUAL "" AND NOT "$ENV{CXX}" STREQUAL LOGIN_MATCH_FIRST_CXX)
    separate_arguments(requestedCompiler UNIX_COMMAND "$ENV{CXX}")
    list(GET requestedCompiler 0 requestedCompiler)
    find_program(requestedCompilerPath NAMES ${requestedCompiler} NO_CACHE)
    file(REAL_PATH "${CMAKE_CXX_COMPILER}" configuredCompiler)
    if(requestedCompilerPath)
        file(REAL_PATH "${requestedCompilerPath}" requestedCompilerPath)
    endif()
    if(NOT requestedCompilerPath STREQUAL configuredCompiler)
        message(FATAL_ERROR "CXX is $ENV{CXX}, but ${CMAKE_BINARY_DIR} was configured for "
            "${CMAKE_CXX_COMPILER}: use a build directory of its own for each compiler")
    endif()
endif()
