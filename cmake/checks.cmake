# The registry of the developer checks: the tests of the tree that the checks
# preset makes (LOGIN_MATCH_DEVELOPER_CHECKS), one check() each, with its
# canaries in tools/checks/canaries/NAME. HACKING.md describes both.

include(${CMAKE_CURRENT_LIST_DIR}/../tools/checks/lib/check.cmake)
get_filename_component(source ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
set(scripts ${source}/tools/checks)
set(tree ${CMAKE_BINARY_DIR})
set(work ${tree}/check)
# What every check that builds the project needs: the tools of the README's
# commands, and the build tool of the generator that CMAKE_GENERATOR names.
set(buildTool make)
if("$ENV{CMAKE_GENERATOR}" MATCHES "Ninja")
    set(buildTool ninja-build)
endif()
set(building cmake g++ git googletest ccache ${buildTool})
# lintian as the package check and the packager's check (debian) run it.
set(lintian lintian --pedantic --display-info --fail-on error,warning,info,pedantic)
# The checks that build and test the project again elsewhere wait for this
# tree's tests, so that a fault that those find fails there alone.
set(tested FIXTURES_REQUIRED tested)

# The tree, with warnings as errors and with clang-tidy and cppcheck run on
# each compile of the program, and its test programs (tests/), each run whole,
# shuffled and three times. Each canary is a target named after its case,
# which the tree builds only when asked (tests/CMakeLists.txt). The build tool
# serves one build at a time: a canary's, or cpack's.
check(build PACKAGES ${building} libgtest-dev clang-tidy cppcheck
    COMMAND ${CMAKE_COMMAND} --build ${tree} CANARY --target @name@
    CANARY_REQUIRES built RESOURCE_LOCK build-tool FIXTURES_SETUP built TIMEOUT 1200 COST 1000)
programs(tests FIXTURES_REQUIRED built FIXTURES_SETUP tested)

# The linters, over the files of the checkout that a contributor is about to
# commit, and over the man page.
check(format LABELS lint PACKAGES clang-format git
    COMMAND ${scripts}/format INPUT ${source} CANARY @case@ CANARY_CHECKOUT)
# format --fix makes a checkout of the canary pass format.
set(fixed ${work}/format-fixed)
check(format.fix.setup PACKAGES git
    COMMAND ${scripts}/lib/checkout ${scripts}/canaries/format/every-kind ${fixed}
    FIXTURES_SETUP format-fix-checkout)
check(format.fix PACKAGES clang-format git COMMAND ${scripts}/format --fix ${fixed}
    FIXTURES_REQUIRED format-fix-checkout FIXTURES_SETUP format-fixed)
check(format.fixed PACKAGES clang-format git COMMAND ${scripts}/format ${fixed}
    FIXTURES_REQUIRED format-fixed)
check(shellcheck LABELS lint PACKAGES shellcheck git
    COMMAND ${scripts}/shellcheck INPUT ${source} CANARY @case@ CANARY_CHECKOUT)
# groff reports every warning (-ww) but fails for none, so any output fails.
check(man.groff LABELS lint PACKAGES groff-base
    COMMAND groff -man -ww -z INPUT ${tree}/login-match.1 CANARY @case@/page.1
    FAIL_REGULAR_EXPRESSION ".")
check(man.mandoc LABELS lint PACKAGES mandoc
    COMMAND mandoc -Tlint INPUT ${tree}/login-match.1 CANARY @case@/page.1
    FAIL_REGULAR_EXPRESSION ".")

# The documents' names and tables.
check(names PACKAGES git
    COMMAND ${scripts}/names INPUT ${source} ${tree} CANARY @case@ @case@/build CANARY_CHECKOUT)
check(options PACKAGES ${building}
    COMMAND ${scripts}/options INPUT ${source} ${work}/options
    CANARY --tables @case@ @case@/CMakeCache.txt TIMEOUT 600 COST 20)

# cmake --install into a prefix in the tree, and the .deb that cpack makes,
# each compared with the README's table.
set(prefix ${work}/install)
set(package ${work}/package)
check(install.setup COMMAND ${CMAKE_COMMAND} --install ${tree} --prefix ${prefix}
    FIXTURES_SETUP installed FIXTURES_REQUIRED built)
check(install COMMAND ${scripts}/install ${source} ${tree} ${prefix} FIXTURES_REQUIRED installed)
check(package.setup PACKAGES dpkg-dev file gzip binutils
    COMMAND ${scripts}/package setup ${source} ${tree} ${package}
    FIXTURES_SETUP package FIXTURES_REQUIRED built RESOURCE_LOCK build-tool TIMEOUT 300)
# lintian's canaries are packages made by hand, one for each level of tag.
set(lintianCanaries ${work}/lintian-canaries)
check(package.canaries PACKAGES gzip
    COMMAND ${scripts}/package canaries ${scripts}/canaries/package.lintian ${lintianCanaries}
    FIXTURES_SETUP lintian-canaries)
check(package.lintian PACKAGES lintian COMMAND ${lintian} INPUT ${package}/login-match.deb
    CANARY ${lintianCanaries}/@name@.deb CANARY_REQUIRES lintian-canaries
    FIXTURES_REQUIRED package TIMEOUT 300 COST 10)
check(package.contents COMMAND ${scripts}/package contents ${source} ${package}
    FIXTURES_REQUIRED package)
check(package.fields PACKAGES dpkg-dev COMMAND ${scripts}/package fields ${source} ${package}
    FIXTURES_REQUIRED package)
check(package.missing-tools PACKAGES util-linux COMMAND ${scripts}/package missing-tools ${tree})

# The hardening: the packaged program, and BUILDING.md's table of flags on
# every compile and link: every row in this tree, and in trees of the other
# configurations the rows that differ by build type and the hardening off
# (tools/checks/flags.cmake).
set(hardeningCanaries ${work}/hardening-canaries)
check(hardening.setup
    COMMAND ${CMAKE_CTEST_COMMAND} --build-and-test ${scripts}/hardening-canaries ${hardeningCanaries}
        --build-generator ${CMAKE_GENERATOR}
    FIXTURES_SETUP hardening-canaries TIMEOUT 300)
check(hardening PACKAGES devscripts binutils
    COMMAND ${scripts}/hardening INPUT ${package}/root/usr/bin/login-match
    CANARY ${hardeningCanaries}/@name@ CANARY_REQUIRES hardening-canaries
    FIXTURES_REQUIRED package)
check(flags PACKAGES devscripts binutils
    COMMAND ${CMAKE_COMMAND} -P ${scripts}/flags.cmake INPUT ${source} ${tree}
    CANARY @case@ @case@/tree FIXTURES_REQUIRED built TIMEOUT 300)
check(flags.configurations
    COMMAND ${CMAKE_COMMAND} -DCONFIGURATIONS=ON -P ${scripts}/flags.cmake INPUT ${source} ${work}/configurations
    CANARY @case@ @case@/on @case@/off TIMEOUT 600 COST 30)

# The runner of the canaries, on a case that the command below reports and
# fails, and its cases, on which the same command reports something else.
check(canary COMMAND ${scripts}/lib/canary
    INPUT ${scripts}/lib/canary.passes -- sh -c "echo 'what it is for' && exit 1"
    CANARY @case@/inner -- sh -c "echo 'something else' && exit 1")
# The judge that tools/check runs after every test: its cases.
check(all-ran COMMAND ${CMAKE_COMMAND} -P ${scripts}/lib/all-ran.cmake
    INPUT ${scripts}/lib/all-ran.passes/tests.json ${scripts}/lib/all-ran.passes/tests.xml
        ${scripts}/lib/all-ran.passes
    CANARY @case@/tests.json @case@/tests.xml @case@)
# What tools/check itself promises; as root, what it promises under sudo.
check(front PACKAGES git COMMAND ${scripts}/front ${tree})
check(front.root LABELS root PACKAGES util-linux COMMAND ${scripts}/front --root ${tree})

# The other configurations, each a workflow preset in a separate tree.
check(memcheck LABELS valgrind PACKAGES ${building} libgtest-dev valgrind
    COMMAND ${scripts}/lib/workflow memcheck ${tested} TIMEOUT 1200 COST 120)
check(sanitize PACKAGES ${building} libgtest-dev
    COMMAND ${scripts}/lib/workflow sanitize ${tested} TIMEOUT 1200 COST 90)

# What the documents tell people to run, each in a copy of the checkout.
check(missing-packages LABELS run googletest PACKAGES ${building} util-linux
    COMMAND ${scripts}/missing-packages ${tested} TIMEOUT 1200 COST 80)
check(libcxx PACKAGES ${building} clang libc++-dev libc++abi-dev
    COMMAND ${scripts}/libcxx ${tested} TIMEOUT 1200 COST 100)
# One for each row of BUILDING.md's table of cross compilers; a release
# without the row's compiler skips it, saying so.
execute_process(COMMAND ${source}/tools/document-table ${source}/BUILDING.md Architecture "Cross compiler"
    OUTPUT_VARIABLE crossCompilers COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "[^\n]+" crossCompilers "${crossCompilers}")
foreach(row IN LISTS crossCompilers)
    string(REPLACE "\t" ";" row "${row}")
    list(GET row 1 name)
    list(GET row 2 compiler)
    string(REPLACE "`" "" compiler "${compiler}")
    # i386 runs on an x86-64 kernel through its own loader, the others under
    # qemu-user.
    set(emulator qemu-user)
    if(name STREQUAL "i386")
        set(emulator "")
    endif()
    check(architectures.${name} PACKAGES ${building} dpkg-dev binutils ${compiler} ${emulator}
        COMMAND ${scripts}/architectures ${name} ${tested}
        SKIP_REGULAR_EXPRESSION "architectures: ${name} is left out: this release of Debian has no g\\+\\+-"
        TIMEOUT 1200 COST 90)
endforeach()
check(reproducible
    PACKAGES cmake g++ git ${buildTool} reprotest diffoscope-minimal faketime disorderfs dpkg-dev file gzip util-linux
    COMMAND ${scripts}/reproducible TIMEOUT 1200 COST 60)
check(debian PACKAGES cmake git build-essential debhelper blhc dpkg-dev lintian jq libgtest-dev
    COMMAND ${scripts}/debian ${lintian} ${tested} TIMEOUT 1200 COST 150)
check(newcomer LABELS root PACKAGES git debootstrap util-linux
    COMMAND ${scripts}/newcomer ${tested} TIMEOUT 1200 COST 200)
