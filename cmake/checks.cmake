# The developer checks that need only this build tree, as tests, which write
# what they make in its directory check/: ctest runs
# them beside the others and names the one that failed. Each has a label, the
# name under which tools/check runs it, and the linters also the label lint:
# `ctest --preset werror -L lint`. Their tools are looked up when they run,
# so a missing one fails its test alone, saying which (tools/check --packages
# lists the Debian packages). clang-tidy runs as the program's own code is
# compiled (CMAKE_CXX_CLANG_TIDY, which the preset sets).

if(NOT installedGTestLinks)
    message(FATAL_ERROR "The developer checks test against the installed GoogleTest, and this "
        "toolchain cannot link one: install libgtest-dev, or see why the probe in "
        "cmake/googletest-probe fails")
endif()

set(source ${PROJECT_SOURCE_DIR})
set(checks ${PROJECT_SOURCE_DIR}/cmake/checks)

# The linters, over the files that they apply to.
file(GLOB_RECURSE formatted CONFIGURE_DEPENDS
    ${source}/src/*.cpp ${source}/src/*.h ${source}/tests/*.cpp ${source}/tests/*.h
    ${source}/cmake/*.cpp)
add_test(NAME format COMMAND clang-format --dry-run --Werror ${formatted})
set_tests_properties(format PROPERTIES LABELS "format;lint")

file(GLOB scripts CONFIGURE_DEPENDS ${source}/tools/checks/* ${checks}/*.sh)
# From the top of the checkout, where the checks find the file they source.
add_test(NAME shellcheck
    COMMAND shellcheck -x ${source}/.ci/run ${source}/tools/check ${source}/tools/documented-command
        ${scripts}
    WORKING_DIRECTORY ${source})
set_tests_properties(shellcheck PROPERTIES LABELS "shellcheck;lint")

add_test(NAME cppcheck
    COMMAND cppcheck --project=${CMAKE_BINARY_DIR}/compile_commands.json "--file-filter=${source}/src/*"
        --enable=warning,performance,portability --error-exitcode=1 --inline-suppr --quiet)
set_tests_properties(cppcheck PROPERTIES LABELS "cppcheck;lint")

# groff reports every warning (-ww) and fails for none, so any output fails
# the test; the same on a page that calls a macro that does not exist shows
# that a warning is seen.
set(manLint groff -man -ww -z)
file(WRITE ${CMAKE_BINARY_DIR}/check/man/undefined-macro.1 ".TH T 1\n.SH NAME\nt \\- t\n.XX\n")
add_test(NAME man COMMAND ${manLint} ${CMAKE_BINARY_DIR}/login-match.1)
add_test(NAME man.sees-a-warning COMMAND ${manLint} ${CMAKE_BINARY_DIR}/check/man/undefined-macro.1)
set_tests_properties(man man.sees-a-warning PROPERTIES LABELS "man;lint" FAIL_REGULAR_EXPRESSION ".")
set_tests_properties(man.sees-a-warning PROPERTIES WILL_FAIL TRUE)

# Every test program passes shuffled and repeated, and with SIGPIPE and
# SIGXFSZ ignored, as a shell that was started with them ignored passes them
# on: every test sets up the static state it reads, and the harness gives the
# program the dispositions that its cases rely on.
get_property(testPrograms GLOBAL PROPERTY LOGIN_MATCH_TEST_PROGRAMS)
foreach(program IN LISTS testPrograms)
    add_test(NAME shuffle.${program}
        COMMAND sh -c "trap '' PIPE XFSZ; exec \"$0\" --gtest_shuffle --gtest_repeat=3 --gtest_brief=1"
            $<TARGET_FILE:${program}>)
    set_tests_properties(shuffle.${program} PROPERTIES LABELS shuffle)
endforeach()

# cmake --install into a prefix of the tree's own: exactly what the README
# says it installs, the program that the build made, and its man page.
set(prefix ${CMAKE_BINARY_DIR}/check/install)
add_test(NAME install.setup
    COMMAND sh -c "rm -rf \"$1\" && exec \"$0\" --install \"$2\" --prefix \"$1\""
        ${CMAKE_COMMAND} ${prefix} ${CMAKE_BINARY_DIR})
add_test(NAME install COMMAND sh ${checks}/install.sh ${source} ${CMAKE_BINARY_DIR} ${prefix})
set_tests_properties(install.setup PROPERTIES LABELS install FIXTURES_SETUP installed)
set_tests_properties(install PROPERTIES LABELS install FIXTURES_REQUIRED installed)

# The .deb that cpack makes, in a directory of the tree's own, and what
# Debian's tools say of it. The same lintian on the package without its man
# page shows that a warning fails it.
set(package ${CMAKE_BINARY_DIR}/check/package)
set(lintian lintian --pedantic --fail-on error,warning)
add_test(NAME package.setup COMMAND sh ${checks}/package.sh setup ${source} ${CMAKE_BINARY_DIR} ${package})
add_test(NAME package.lintian COMMAND sh ${checks}/package.sh run ${package} ${lintian})
add_test(NAME package.lintian-sees-a-warning
    COMMAND sh ${checks}/package.sh fails-without-man-page ${package} ${lintian})
add_test(NAME package.hardening
    COMMAND sh ${checks}/hardening-check.sh ${package}/root/usr/bin/login-match)
add_test(NAME package.contents COMMAND sh ${checks}/package.sh contents ${package} ${prefix})
add_test(NAME package.fields COMMAND sh ${checks}/package.sh fields ${source} ${CMAKE_BINARY_DIR} ${package})
set_tests_properties(package.setup PROPERTIES LABELS package FIXTURES_SETUP package)
set_tests_properties(package.lintian package.lintian-sees-a-warning package.hardening package.fields
    PROPERTIES LABELS package FIXTURES_REQUIRED package)
# The package holds what the install put in place.
set_tests_properties(package.contents PROPERTIES LABELS package FIXTURES_REQUIRED "package;installed")

# tools/check itself, which runs the checks by name.
add_test(NAME dispatcher COMMAND sh ${checks}/dispatcher.sh ${source})
set_tests_properties(dispatcher PROPERTIES LABELS dispatcher)

# The hardening flags of BUILDING.md on every compile and link of this tree,
# and of the other configurations, made anew beside it. The commands come
# from CMake's file API, whose query is in place for the next configure.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/.cmake/api/v1/query)
file(TOUCH ${CMAKE_BINARY_DIR}/.cmake/api/v1/query/codemodel-v2)
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE architecture
    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
add_test(NAME flags
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${source} -DBINARY_DIR=${CMAKE_BINARY_DIR}
        -DARCHITECTURE=${architecture} -P ${checks}/flags.cmake)
add_test(NAME flags.configurations
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${source} -DBINARY_DIR=${CMAKE_BINARY_DIR}/check/configurations
        -DARCHITECTURE=${architecture} -DCONFIGURATIONS=ON -P ${checks}/flags.cmake)
set_tests_properties(flags flags.configurations PROPERTIES LABELS flags)
