# GoogleTest for the tests: the installed one where this toolchain can link a
# test against it, else the sources that Debian ships in the googletest
# package, built here with the same toolchain and flags as the tests. Either
# way GTest::gtest_main is defined afterwards.
#
# With neither, the program still configures, builds and installs alone, as
# the run command needs, and the one test there is fails with the reason.
# Nothing of that is cached, so once GoogleTest is installed the same
# commands in the same build directory find it.

# What the tests test, the program and login_match_core, is compiled as it
# ships. The tests' own code and GoogleTest, in an optimised build, are
# compiled at -Og, which is quicker to compile, and is still an optimisation,
# which _FORTIFY_SOURCE needs.
set(testOptimisation $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-Og>)

set(LOGIN_MATCH_GOOGLETEST_SOURCES /usr/src/googletest CACHE PATH
    "GoogleTest's sources, used when no installed GoogleTest links")
add_subdirectory(${CMAKE_CURRENT_LIST_DIR}/googletest-probe googletest-probe)
if(installedGTestLinks)
    find_package(GTest CONFIG REQUIRED)
elseif(EXISTS ${LOGIN_MATCH_GOOGLETEST_SOURCES}/CMakeLists.txt)
    message(STATUS "Building GoogleTest from ${LOGIN_MATCH_GOOGLETEST_SOURCES}")
    set(BUILD_GMOCK OFF)
    set(INSTALL_GTEST OFF)
    # Its own code, not ours: our warnings-as-errors and analysers do not
    # apply to it.
    # It looks for Python only for its own tests, which are not built here,
    # and the search takes about a second of every configure.
    block()
        set(CMAKE_CXX_CLANG_TIDY "")
        set(CMAKE_CXX_CPPCHECK "")
        set(CMAKE_DISABLE_FIND_PACKAGE_Python ON)
        set(CMAKE_DISABLE_FIND_PACKAGE_PythonInterp ON)
        add_subdirectory(${LOGIN_MATCH_GOOGLETEST_SOURCES} googletest EXCLUDE_FROM_ALL SYSTEM)
    endblock()
    set_target_properties(gtest gtest_main PROPERTIES COMPILE_WARNING_AS_ERROR OFF)
    target_compile_options(gtest PRIVATE ${testOptimisation})
else()
    string(CONCAT missing "The tests need GoogleTest, and there is none: neither an installed "
        "one that links with this toolchain (libgtest-dev) nor its sources in "
        "${LOGIN_MATCH_GOOGLETEST_SOURCES} (googletest). Install one, for instance with "
        "`sudo apt-get install googletest`, and run the same command again.")
    message(WARNING "${missing}")
    add_test(NAME googletest_missing
        COMMAND ${CMAKE_COMMAND} "-DMESSAGE=${missing}" -P ${CMAKE_CURRENT_LIST_DIR}/fail.cmake)
endif()
