# The developer checks, as tests of the tree that the werror preset makes
# (LOGIN_MATCH_DEVELOPER_CHECKS). Each is one check() below (checks/check.cmake
# says what one holds): its command, its labels, its Debian packages, its
# timeout, and the canaries that show that it still finds what it is for.
# ctest runs them side by side; fixtures order what one needs of another, and
# what they make goes in this tree's check/. `tools/check NAME` runs a label;
# `cmake --workflow --preset werror` runs them all, as CI does.
#
# This file is also read as a script, by checks/list.cmake, where check() only
# lists each check: whatever else is here must work there too.

include(${CMAKE_CURRENT_LIST_DIR}/checks/check.cmake)
get_filename_component(source ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
set(checks ${source}/cmake/checks)
set(canaries ${checks}/canaries)
set(tree ${CMAKE_BINARY_DIR})
set(work ${tree}/check)
# Every check that builds the project needs the tools of the README's
# commands, and the generator's own, as cmake takes it from CMAKE_GENERATOR.
set(buildTool make)
if("$ENV{CMAKE_GENERATOR}" MATCHES "Ninja")
    set(buildTool ninja-build)
endif()
set(building cmake g++ git googletest ccache ${buildTool})
set(lintian lintian --pedantic --display-info --fail-on error,warning,info,pedantic)

# This tree itself, with warnings as errors, and its test programs, each run
# whole, shuffled and three times (tests/CMakeLists.txt).
check(build LABELS werror DESCRIPTION "the tree builds with warnings as errors"
    PACKAGES ${building} libgtest-dev
    COMMAND ${CMAKE_COMMAND} --build ${tree}
    FIXTURES_SETUP built TIMEOUT 1200 COST 1000)

# The linters, over the files of the checkout that they are for, each with a
# file that it must find fault with.
check(format LABELS lint DESCRIPTION "the sources match .clang-format (clang-format -i fixes them)"
    PACKAGES clang-format git
    COMMAND sh ${checks}/lint.sh format ${source} ${tree}
    CANARY misformatted ${canaries}/misformatted.cpp)
check(shellcheck LABELS lint
    DESCRIPTION "shellcheck over every shell script, with the optional checks of .shellcheckrc"
    PACKAGES shellcheck git
    COMMAND sh ${checks}/lint.sh shellcheck ${source} ${tree}
    CANARY unquoted ${canaries}/unquoted.sh)
check(tidy LABELS lint werror
    DESCRIPTION "clang-tidy over src/, with .clang-tidy and the tree's compile commands"
    PACKAGES clang-tidy git
    COMMAND sh ${checks}/lint.sh tidy ${source} ${tree}
    CANARY strcmp-as-truth ${canaries}/tidy.cpp TIMEOUT 600 COST 40)
check(cppcheck LABELS lint DESCRIPTION "cppcheck over src/, with the tree's compile commands"
    PACKAGES cppcheck git
    COMMAND sh ${checks}/lint.sh cppcheck ${source} ${tree}
    CANARY past-an-array ${canaries}/cppcheck.cpp TIMEOUT 300)
# groff reports every warning (-ww) but fails for none, so any output fails.
check(man.groff LABELS lint DESCRIPTION "the man page renders without a warning from groff"
    PACKAGES groff-base
    COMMAND groff -man -ww -z INPUT ${tree}/login-match.1
    CANARY undefined-macro ${canaries}/undefined-macro.1
    FAIL_REGULAR_EXPRESSION ".")
check(man.mandoc LABELS lint DESCRIPTION "the man page passes mandoc -Tlint"
    PACKAGES mandoc
    COMMAND mandoc -Tlint INPUT ${tree}/login-match.1
    CANARY paragraph-after-section ${canaries}/paragraph-after-section.1
    FAIL_REGULAR_EXPRESSION ".")
check(names DESCRIPTION "every LOGIN_MATCH_ name in the checkout is one that the program or the build defines"
    PACKAGES git
    COMMAND sh ${checks}/names.sh ${source} ${tree})
check(options
    DESCRIPTION "the tables of CMake options are what a configure caches; BUILD_TESTING=OFF builds the program alone"
    PACKAGES ${building}
    COMMAND sh ${checks}/options.sh ${source} ${work}/options TIMEOUT 600 COST 20)

# cmake --install into a prefix of the tree's own, and the .deb that cpack
# makes, in a directory of the tree's own, each held to the README's table.
set(prefix ${work}/install)
set(package ${work}/package)
check(install.setup DESCRIPTION "cmake --install into a prefix of the tree's own"
    COMMAND sh -c "rm -rf \"$1\" && exec \"$0\" --install \"$2\" --prefix \"$1\""
        ${CMAKE_COMMAND} ${prefix} ${tree}
    FIXTURES_SETUP installed FIXTURES_REQUIRED built)
check(install DESCRIPTION "cmake --install puts in place what the README's table says"
    COMMAND sh ${checks}/install.sh ${source} ${tree} ${prefix}
    FIXTURES_REQUIRED installed)
check(package.setup DESCRIPTION "cpack makes the .deb, and the canaries of lintian's levels"
    PACKAGES dpkg-dev file gzip binutils
    COMMAND sh ${checks}/package.sh setup ${source} ${tree} ${package}
    FIXTURES_SETUP package FIXTURES_REQUIRED built TIMEOUT 300)
check(package.lintian DESCRIPTION "lintian --pedantic finds nothing in the .deb, not even an info tag"
    PACKAGES lintian
    COMMAND ${lintian} INPUT ${package}/login-match.deb
    CANARY sees-a-warning ${package}/canary-warning.deb
    CANARY sees-an-info-tag ${package}/canary-info.deb
    CANARY sees-a-pedantic-tag ${package}/canary-pedantic.deb
    FIXTURES_REQUIRED package TIMEOUT 300 COST 10)
check(package.contents DESCRIPTION "the .deb holds what the README's table says"
    COMMAND sh ${checks}/package.sh contents ${source} ${package}
    FIXTURES_REQUIRED package)
check(package.fields DESCRIPTION "the .deb declares its dependencies, and the changelog's version"
    PACKAGES dpkg-dev
    COMMAND sh ${checks}/package.sh fields ${source} ${package}
    FIXTURES_REQUIRED package)
check(package.missing-tools
    DESCRIPTION "without the tools that cpack needs, it makes no .deb and names every one"
    PACKAGES util-linux
    COMMAND ${source}/tools/checks/missing-tools ${tree})

# What the programs show of their hardening: the packaged program, and
# programs built with the project's flags but each with one protection
# undone, which must fail.
set(canaryTree ${work}/hardening-canaries)
check(hardening.setup DESCRIPTION "builds programs that each lack one of the project's protections"
    COMMAND sh -c "rm -rf \"$1\" && \"$0\" -S \"$2\" -B \"$1\" >/dev/null && exec \"$0\" --build \"$1\""
        ${CMAKE_COMMAND} ${canaryTree} ${canaries}/hardening
    FIXTURES_SETUP hardening-canaries TIMEOUT 300)
set(hardeningCanaries "")
foreach(protection IN ITEMS fortify stack-protector pie relro bindnow noexecstack)
    list(APPEND hardeningCanaries without-${protection} ${canaryTree}/${protection})
endforeach()
check(hardening DESCRIPTION "hardening-check and the stack's flags pass the packaged program"
    PACKAGES devscripts binutils
    COMMAND sh ${checks}/hardening-check.sh INPUT ${package}/root/usr/bin/login-match
    CANARY ${hardeningCanaries}
    FIXTURES_REQUIRED package hardening-canaries)

# The hardening flags of BUILDING.md on every compile and link of this tree,
# and of the other configurations, made anew beside it. The commands come
# from CMake's file API, whose query is in place for the next configure.
if(NOT CMAKE_SCRIPT_MODE_FILE)
    file(MAKE_DIRECTORY ${tree}/.cmake/api/v1/query)
    file(TOUCH ${tree}/.cmake/api/v1/query/codemodel-v2)
endif()
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE architecture
    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
check(flags DESCRIPTION "BUILDING.md's hardening flags on every compile and link; hardening-check on every program"
    PACKAGES devscripts binutils
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${source} -DBINARY_DIR=${tree} -DARCHITECTURE=${architecture}
        -P ${checks}/flags.cmake
    FIXTURES_REQUIRED built TIMEOUT 300)
check(flags.configurations
    DESCRIPTION "BUILDING.md's hardening flags in every build type, with the hardening OFF, and a packager's own"
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${source} -DBINARY_DIR=${work}/configurations
        -DARCHITECTURE=${architecture} -DCONFIGURATIONS=ON -P ${checks}/flags.cmake
    TIMEOUT 600 COST 30)

check(dispatcher
    DESCRIPTION "tools/check itself: its names are the tree's labels, and it runs them as it says; an ended script leaves nothing"
    COMMAND sh ${checks}/dispatcher.sh ${source} ${tree})

# The other configurations, each a workflow preset in a tree of its own.
check(memcheck LABELS valgrind
    DESCRIPTION "every test program, and the program that it runs, under valgrind's memcheck"
    PACKAGES ${building} libgtest-dev valgrind
    COMMAND ${CMAKE_COMMAND} --workflow --preset memcheck WORKING_DIRECTORY ${source}
    TIMEOUT 1800 COST 120)
check(sanitize DESCRIPTION "the tests under AddressSanitizer and UndefinedBehaviorSanitizer"
    PACKAGES ${building} libgtest-dev
    COMMAND ${CMAKE_COMMAND} --workflow --preset sanitize WORKING_DIRECTORY ${source}
    TIMEOUT 1800 COST 90)

# The documents' routes, each in a copy of the checkout, as its script says.
set(scripts ${source}/tools/checks)
check(missing-packages LABELS run googletest
    DESCRIPTION "the README's run and test commands without GoogleTest, then with its sources alone"
    PACKAGES ${building} util-linux
    COMMAND ${scripts}/missing-packages TIMEOUT 1800 COST 80)
check(libcxx DESCRIPTION "BUILDING.md's test command with clang++ and libc++"
    PACKAGES ${building} clang libc++-dev libc++abi-dev
    COMMAND ${scripts}/libcxx TIMEOUT 1800 COST 100)
file(GLOB toolchains ${source}/cmake/toolchains/*.cmake)
foreach(toolchain IN LISTS toolchains)
    file(STRINGS ${toolchain} triplet REGEX "^set\\(debianTriplet ")
    if(NOT triplet)
        continue()
    endif()
    string(REGEX REPLACE "^set\\(debianTriplet ([^)]*)\\)$" "\\1" triplet "${triplet}")
    get_filename_component(name ${toolchain} NAME_WE)
    # i386 runs on an x86-64 kernel through its own loader; the others under
    # qemu-user, which every release has. (qemu-user-static, where there is
    # one, would have the system run foreign programs through binfmt_misc
    # after the next boot; the checks name their emulator instead.)
    set(emulator qemu-user)
    if(name STREQUAL "i386")
        set(emulator "")
    endif()
    check(architectures.${name}
        DESCRIPTION "BUILDING.md's cross build for ${name}, its tests under emulation, and what it made is for ${name}"
        PACKAGES ${building} dpkg-dev binutils g++-${triplet} ${emulator}
        COMMAND ${scripts}/architecture ${name} SKIP_RETURN_CODE 77 TIMEOUT 1800 COST 90)
endforeach()
check(reproducible DESCRIPTION "reprotest varies what Debian's reproducible builds vary"
    PACKAGES cmake g++ git make reprotest diffoscope-minimal faketime disorderfs dpkg-dev file gzip
    COMMAND ${scripts}/reproducible TIMEOUT 1800 COST 60)
check(debian DESCRIPTION "a packager's own debian/ around the tree, hardening ON and OFF: blhc, lintian"
    PACKAGES cmake git build-essential debhelper blhc dpkg-dev lintian jq libgtest-dev
    COMMAND ${scripts}/debian TIMEOUT 1800 COST 150)
check(newcomer
    DESCRIPTION "the README's route on a minimal Debian (13, or LOGIN_MATCH_NEWCOMER_RELEASE), as a user; needs root"
    PACKAGES git debootstrap util-linux
    COMMAND ${scripts}/newcomer TIMEOUT 3600 COST 200)
