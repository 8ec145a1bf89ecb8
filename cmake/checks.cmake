# The developer checks: the tests of the tree that the checks preset makes
# (LOGIN_MATCH_DEVELOPER_CHECKS). Each is one check() below, with the
# canaries that show that it still finds what it is for (check.cmake says
# what they hold). Their scripts are in tools/checks, named after their
# labels, and what several share is in tools/checks/lib. ctest runs them side by side; fixtures order what one needs of
# another, and what they make goes in this tree's check/. `tools/check NAME`
# runs the tests labelled NAME; `tools/check` runs them all, as CI does.

include(${CMAKE_CURRENT_LIST_DIR}/../tools/checks/lib/check.cmake)
get_filename_component(source ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
set(scripts ${source}/tools/checks)
set(canaries ${scripts}/canaries)
set(tree ${CMAKE_BINARY_DIR})
set(work ${tree}/check)
# Every check that builds the project needs the tools of the README's
# commands, and the generator's own, as cmake takes it from CMAKE_GENERATOR.
set(buildTool make)
if("$ENV{CMAKE_GENERATOR}" MATCHES "Ninja")
    set(buildTool ninja-build)
endif()
set(building cmake g++ git googletest ccache ${buildTool})
# lintian as the package check and the packager's check (debian) run it.
set(lintian lintian --pedantic --display-info --fail-on error,warning,info,pedantic)

# This tree, with warnings as errors, and its test programs (tests/), each
# run whole, shuffled and three times.
check(build DESCRIPTION "the tree builds with warnings as errors"
    PACKAGES ${building} libgtest-dev
    COMMAND ${CMAKE_COMMAND} --build ${tree}
    FIXTURES_SETUP built TIMEOUT 1200 COST 1000)
# The tree's build tool serves one build at a time: this canary's, or cpack's.
canary(build warning-fails INPUT --target warning_canary
    FINDING "unused variable" "-Werror"
    FIXTURES_REQUIRED built RESOURCE_LOCK build-tool TIMEOUT 300)
programs(tests DESCRIPTION "the tree's test programs, each run whole, shuffled and three times"
    FIXTURES_REQUIRED built)

# The linters, over the files of the checkout that they are for, as git
# tracks them. Each linter's canary runs it on a checkout of its own, made
# from canaries/checkouts/NAME, which has a file of each kind that it must
# take, and one for each of its levels and options, each with one fault.
set(checkouts ${canaries}/checkouts)
set(canaryCheckouts ${work}/canaries)
foreach(linter IN ITEMS format shellcheck tidy cppcheck names)
    check(${linter}.setup DESCRIPTION "makes the checkout that the canary of ${linter} runs on"
        PACKAGES git
        COMMAND ${scripts}/lib/canary-checkout ${checkouts}/${linter} ${canaryCheckouts}/${linter}
        FIXTURES_SETUP ${linter}-checkout)
endforeach()
# findings(OUT TEMPLATE FILE:LINE:WHAT...): the regular expression TEMPLATE
# for each FILE:LINE:WHAT, with FILE (its dots escaped), LINE and WHAT put in
# place of <FILE>, <LINE> and <WHAT>.
function(findings out template)
    set(result "")
    foreach(item IN LISTS ARGN)
        string(REPLACE ":" ";" item "${item}")
        list(GET item 0 file)
        list(GET item 1 line)
        list(GET item 2 what)
        string(REPLACE "." "\\." file "${file}")
        string(REPLACE "<FILE>" "${file}" finding "${template}")
        string(REPLACE "<LINE>" "${line}" finding "${finding}")
        string(REPLACE "<WHAT>" "${what}" finding "${finding}")
        list(APPEND result "${finding}")
    endforeach()
    set(${out} "${result}" PARENT_SCOPE)
endfunction()
# A finding of clang-format, clang-tidy and cppcheck at the start of a line:
# FILE:LINE:COLUMN:, with the checkout's path before FILE or not.
set(at "(^|\n)([^\n]*/)?")

check(format LABELS lint
    DESCRIPTION "the C++ sources and headers match .clang-format; tools/checks/format --fix makes them match"
    PACKAGES clang-format git
    COMMAND ${scripts}/format INPUT ${source})
set(findings "")
foreach(file IN ITEMS src/misformatted.cpp src/misformatted.h tests/misformatted_test.cpp tests/misformatted.h
        cmake/googletest-probe/misformatted.cpp)
    string(REPLACE "." "\\." file "${file}")
    list(APPEND findings "(^|\n)${file}:[0-9]+:[0-9]+: error: code should be clang-formatted \\[-Wclang-format-violations\\]")
endforeach()
canary(format every-kind INPUT ${canaryCheckouts}/format FINDING ${findings}
    FIXTURES_REQUIRED format-checkout)
# format --fix on another copy of that checkout, after which format must
# find nothing there.
set(fixed ${canaryCheckouts}/format-fixed)
check(format.fix.setup DESCRIPTION "makes the checkout that format --fix is tried on"
    PACKAGES git
    COMMAND ${scripts}/lib/canary-checkout ${checkouts}/format ${fixed}
    FIXTURES_SETUP format-fix-checkout)
check(format.fix DESCRIPTION "tools/checks/format --fix changes the files that format finds fault with"
    PACKAGES clang-format git
    COMMAND ${scripts}/format --fix INPUT ${fixed}
    FIXTURES_REQUIRED format-fix-checkout FIXTURES_SETUP format-fixed)
check(format.fixed DESCRIPTION "format finds nothing in what format --fix has changed"
    PACKAGES clang-format git
    COMMAND ${scripts}/format INPUT ${fixed}
    FIXTURES_REQUIRED format-fixed)

check(shellcheck LABELS lint
    DESCRIPTION "shellcheck over every shell script, with the optional checks of .shellcheckrc"
    PACKAGES shellcheck git
    COMMAND ${scripts}/shellcheck INPUT ${source})
# Each kind of script, then each optional check, by its file and its code.
findings(findings "(^|\n)<FILE>:<LINE>:[0-9]+: [a-z]+: [^\n]*\\[<WHAT>\\]"
    .ci/run:3:SC2086 tools/check:3:SC2086 tools/checks/posix:3:SC2086
    tools/checks/lib/sourced:3:SC2086 packaging/undeclared.sh:1:SC2148
    tools/checks/optional/check-extra-masked-returns:3:SC2312
    tools/checks/optional/check-set-e-suppressed:7:SC2310
    tools/checks/optional/add-default-case:3:SC2249
    tools/checks/optional/avoid-nullary-conditions:3:SC2244
    tools/checks/optional/check-unassigned-uppercase:3:SC2154
    tools/checks/optional/deprecate-which:3:SC2230
    tools/checks/optional/quote-safe-variables:4:SC2248)
canary(shellcheck every-kind-and-option INPUT ${canaryCheckouts}/shellcheck FINDING ${findings}
    FIXTURES_REQUIRED shellcheck-checkout)

check(tidy LABELS lint
    DESCRIPTION "clang-tidy over src/ and its headers, with .clang-tidy and the tree's compile commands"
    PACKAGES clang-tidy git
    COMMAND ${scripts}/tidy INPUT ${source} ${tree} TIMEOUT 600 COST 40)
# One finding for each group of checks that .clang-tidy enables, each an
# error. Some clang-tidy releases report the SIMD intrinsic without its place.
canary(tidy every-group INPUT ${canaryCheckouts}/tidy ${canaryCheckouts}/tidy/build
    FINDING "${at}src/string-compare\\.cpp:8:[0-9]+: error: [^\n]*\\[bugprone-suspicious-string-compare,-warnings-as-errors\\]"
        "${at}src/integer-division\\.h:6:[0-9]+: error: [^\n]*\\[bugprone-integer-division,-warnings-as-errors\\]"
        "${at}src/null-dereference\\.cpp:5:[0-9]+: error: [^\n]*\\[clang-analyzer-core\\.NullDereference,-warnings-as-errors\\]"
        "${at}src/value-parameter\\.cpp:7:[0-9]+: error: [^\n]*\\[performance-unnecessary-value-param,-warnings-as-errors\\]"
        "(^|\n)([^\n]*/src/simd\\.cpp:6:[0-9]+: )?error: '_mm_add_epi32' is a non-portable [^\n]*\\[portability-simd-intrinsics,-warnings-as-errors\\]"
    FIXTURES_REQUIRED tidy-checkout)

check(cppcheck LABELS lint DESCRIPTION "cppcheck over src/ and its headers, with the tree's compile commands"
    PACKAGES cppcheck git
    COMMAND ${scripts}/cppcheck INPUT ${source} ${tree} TIMEOUT 300)
# An error in a source and in a header, then one finding of each kind that
# --enable names.
canary(cppcheck every-kind INPUT ${canaryCheckouts}/cppcheck ${canaryCheckouts}/cppcheck/build
    FINDING "${at}src/past-an-array\\.cpp:7:[0-9]+: error: [^\n]*\\[arrayIndexOutOfBounds\\]"
        "${at}src/past-an-array\\.h:7:[0-9]+: error: [^\n]*\\[arrayIndexOutOfBounds\\]"
        "${at}src/uninitialised-member\\.cpp:3:[0-9]+: warning: [^\n]*\\[uninitMemberVar\\]"
        "${at}src/by-value\\.cpp:4:[0-9]+: performance: [^\n]*\\[passedByValue\\]"
        "${at}src/pointer-cast\\.cpp:4:[0-9]+: portability: [^\n]*\\[invalidPointerCast\\]"
    FIXTURES_REQUIRED cppcheck-checkout)

# groff reports every warning (-ww) but fails for none, so any output fails.
# An undefined macro is a warning that groff shows only when asked; newer
# releases call the macro a name.
check(man.groff LABELS lint DESCRIPTION "the man page renders without a warning from groff"
    PACKAGES groff-base
    COMMAND groff -man -ww -z INPUT ${tree}/login-match.1
    FAIL_REGULAR_EXPRESSION ".")
canary(man.groff undefined-macro INPUT ${canaries}/man/undefined-macro.1
    FINDING "undefined-macro\\.1:4: warning: (macro|name) 'XX' not defined")
check(man.mandoc LABELS lint DESCRIPTION "the man page passes mandoc -Tlint, at every level from style up"
    PACKAGES mandoc
    COMMAND mandoc -Tlint INPUT ${tree}/login-match.1
    FAIL_REGULAR_EXPRESSION ".")
# One canary for each level that mandoc -Tlint reports.
canary(man.mandoc style INPUT ${canaries}/man/trailing-space.1
    FINDING "trailing-space\\.1:5:[0-9]+: STYLE: whitespace at end of input line")
canary(man.mandoc warning INPUT ${canaries}/man/paragraph-after-section.1
    FINDING "paragraph-after-section\\.1:5:2: WARNING: skipping paragraph macro: PP after SH")
canary(man.mandoc error INPUT ${canaries}/man/undefined-macro.1
    FINDING "undefined-macro\\.1:4:2: ERROR: skipping unknown macro: \\.XX")
canary(man.mandoc unsupported INPUT ${canaries}/man/unsupported-request.1
    FINDING "unsupported-request\\.1:5:2: UNSUPP: unsupported roff request: ev")

check(names DESCRIPTION "every LOGIN_MATCH_ name in the checkout is one that the program or the build defines"
    PACKAGES git
    COMMAND ${scripts}/names INPUT ${source} ${tree})
# A name that nothing defines in each kind of file that the checkout tracks,
# each given here by what follows LOGIN_MATCH_, so that names does not judge
# it here.
findings(findings "(^|\n)names: <FILE>:<LINE>: LOGIN_MATCH_<WHAT> is no name that login-match or its build defines"
    README.md:3:IN_MARKDOWN BUILDING.md:3:AFTER_AN_OPTION src/main.cpp:2:IN_A_SOURCE
    src/report.h:3:IN_A_HEADER CMakeLists.txt:3:IN_CMAKELISTS cmake/part.cmake:2:IN_A_MODULE2
    CMakePresets.json:2:IN_A_PRESET doc/login-match.1.in:3:IN_THE_PAGE
    packaging/copyright.in:1:IN_A_TEMPLATE tools/script:3:IN_A_SCRIPT
    tools/sourced.sh:3:IN_A_SOURCED_SCRIPT .ci/run:2:IN_CI .gitignore:1:IN_A_DOTFILE)
canary(names every-kind INPUT ${canaryCheckouts}/names ${canaryCheckouts}/names/build FINDING ${findings}
    FIXTURES_REQUIRED names-checkout)

check(options
    DESCRIPTION "the tables of CMake options are what a configure caches; BUILD_TESTING=OFF builds the program alone"
    PACKAGES ${building}
    COMMAND ${scripts}/options INPUT ${source} ${work}/options TIMEOUT 600 COST 20)
# A fault in each row of the tables of two documents, and an option with no
# row, compared with a cache of their own.
set(options ${canaries}/options)
# The canary's own option that has no row, in two parts, so that names does
# not judge it here.
set(undocumented WITHOUT_A_ROW)
canary(options every-row INPUT --tables ${options} ${options}/CMakeCache.txt
    FINDING "(^|\n)options: BUILDING\\.md:6: gives CANARY_WRONG_DEFAULT the default ON, but a configure caches OFF(\n|$)"
        "(^|\n)options: BUILDING\\.md:7: CANARY_GONE is no option of the build(\n|$)"
        "(^|\n)options: HACKING\\.md:5: CANARY_TWICE has a row already, at BUILDING\\.md:8(\n|$)"
        "(^|\n)options: HACKING\\.md:6: gives CANARY_EMPTY the default fast, but a configure caches nothing(\n|$)"
        "(^|\n)options: BUILDING\\.md:5: no table of options, here or at HACKING\\.md:5, has a row for LOGIN_MATCH_${undocumented},"
    TIMEOUT 60 COST 1)

# cmake --install into a prefix of the tree's own, and the .deb that cpack
# makes, in a directory of the tree's own, each compared with the README's
# table.
set(prefix ${work}/install)
set(package ${work}/package)
# What the install check reads of it is the install's own list of files.
check(install.setup DESCRIPTION "cmake --install into a prefix of the tree's own"
    COMMAND ${CMAKE_COMMAND} --install ${tree} --prefix ${prefix}
    FIXTURES_SETUP installed FIXTURES_REQUIRED built)
check(install DESCRIPTION "cmake --install puts in place what the README's table says"
    COMMAND ${scripts}/install ${source} ${tree} ${prefix}
    FIXTURES_REQUIRED installed)
check(package.setup DESCRIPTION "cpack makes the .deb, and a canary for each of lintian's levels"
    PACKAGES dpkg-dev file gzip binutils
    COMMAND ${scripts}/package setup ${source} ${tree} ${package}
    FIXTURES_SETUP package FIXTURES_REQUIRED built RESOURCE_LOCK build-tool TIMEOUT 300)
check(package.lintian DESCRIPTION "lintian --pedantic finds nothing in the .deb, not even an info tag"
    PACKAGES lintian
    COMMAND ${lintian} INPUT ${package}/login-match.deb
    FIXTURES_REQUIRED package TIMEOUT 300 COST 10)
# One canary per level, each with one tag and nothing else in the output but
# lintian's own warning to root.
set(tagsOnly "^(running with root privileges is not recommended!\n)?")
canary(package.lintian sees-an-error INPUT ${package}/canary-error.deb
    FINDING "${tagsOnly}E: login-match: no-copyright-file$")
canary(package.lintian sees-a-warning INPUT ${package}/canary-warning.deb
    FINDING "${tagsOnly}W: login-match: no-manual-page [^\n]*$")
canary(package.lintian sees-an-info-tag INPUT ${package}/canary-info.deb
    FINDING "${tagsOnly}I: login-match: binary-has-unneeded-section [^\n]*$")
canary(package.lintian sees-a-pedantic-tag INPUT ${package}/canary-pedantic.deb
    FINDING "${tagsOnly}P: login-match: odd-mark-in-description [^\n]*$")
check(package.contents DESCRIPTION "the .deb holds what the README's table says"
    COMMAND ${scripts}/package contents ${source} ${package}
    FIXTURES_REQUIRED package)
check(package.fields DESCRIPTION "the .deb declares its dependencies and the changelog's version; its ar members have dpkg-deb's mode"
    PACKAGES dpkg-dev
    COMMAND ${scripts}/package fields ${source} ${package}
    FIXTURES_REQUIRED package)
check(package.missing-tools
    DESCRIPTION "without the tools that cpack needs, it makes no .deb and names every one; needs user namespaces or root"
    PACKAGES util-linux
    COMMAND ${scripts}/package missing-tools ${tree})

# What the programs show of their hardening: the packaged program, and
# programs built with the project's flags but each with one protection
# undone, which must fail.
set(canaryTree ${work}/hardening-canaries)
check(hardening.setup DESCRIPTION "builds programs that each lack one of the project's protections"
    COMMAND ${CMAKE_CTEST_COMMAND} --build-and-test ${canaries}/hardening ${canaryTree}
        --build-generator ${CMAKE_GENERATOR}
    FIXTURES_SETUP hardening-canaries TIMEOUT 300)
check(hardening DESCRIPTION "hardening-check and the stack's flags pass the packaged program"
    PACKAGES devscripts binutils
    COMMAND ${scripts}/hardening INPUT ${package}/root/usr/bin/login-match
    FIXTURES_REQUIRED package hardening-canaries)
# Each canary's one line is all that the check says of it.
set(protections fortify stack-protector pie relro bindnow noexecstack)
set(findings "Fortify Source functions: no" "Stack protected: no" "Position Independent Executable: no"
    "Read-only relocations: no" "Immediate binding: no" "its stack is not just readable and writable")
foreach(protection finding IN ZIP_LISTS protections findings)
    canary(hardening without-${protection} INPUT ${canaryTree}/${protection}
        FINDING "^hardening: [^\n]*/${protection}: ${finding}[^\n]*$")
endforeach()

# The hardening flags of BUILDING.md on every compile and link of this tree,
# and of the other configurations, made anew beside it. The commands come
# from CMake's file API, whose query is in place for the next configure.
file(MAKE_DIRECTORY ${tree}/.cmake/api/v1/query)
file(TOUCH ${tree}/.cmake/api/v1/query/codemodel-v2)
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE architecture
    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
# The programs that the build leaves out (EXCLUDE_FROM_ALL), which flags
# cannot run hardening-check on, known once every directory is configured.
set(leftOut ${work}/programs-left-out)
function(loginMatchProgramsLeftOut directory)
    get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        get_target_property(excluded ${target} EXCLUDE_FROM_ALL)
        if(type STREQUAL "EXECUTABLE" AND excluded)
            file(APPEND ${leftOut} "${target}\n")
        endif()
    endforeach()
    get_property(directories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
    foreach(subdirectory IN LISTS directories)
        loginMatchProgramsLeftOut(${subdirectory})
    endforeach()
endfunction()
file(WRITE ${leftOut} "")
cmake_language(DEFER CALL loginMatchProgramsLeftOut ${CMAKE_SOURCE_DIR})
check(flags DESCRIPTION "BUILDING.md's hardening flags on every compile and link; hardening-check on every program"
    PACKAGES devscripts binutils
    COMMAND ${CMAKE_COMMAND} -DARCHITECTURE=${architecture} -DLEFT_OUT=${leftOut} -P ${scripts}/flags.cmake
    INPUT ${source} ${tree}
    FIXTURES_REQUIRED built TIMEOUT 300)
# A table with a fault in each of three rows, and a tree of two programs in
# CMake's file API: one never built, and one that hardening-check fails.
canary(flags every-row-and-program INPUT ${canaries}/flags ${canaries}/flags/tree
    FINDING "(^|\n)flags: BUILDING\\.md:5: -fcanary-compile is missing from the compile of target canary in "
        "(^|\n)flags: BUILDING\\.md:7: -DCANARY_DEBUG is in the compile of target canary in [^\n]*, where the table does not put it"
        "(^|\n)flags: BUILDING\\.md:8: -Wl,-z,canary is missing from the link of program canary in "
        "(^|\n)flags: [^\n]*/tree/canary, the program of target canary, does not exist for hardening-check to judge(\n|$)"
        "(^|\n)flags: hardening-check fails [^\n]*/tree/not-a-program:\n"
    FIXTURES_REQUIRED "" TIMEOUT 60 COST 1)
# A tree whose hardening adds a flag that the table lacks, and the same tree
# with the hardening off, as flags.configurations compares two of its own.
canary(flags unnamed-flag INPUT ${canaries}/flags ${canaries}/flags/unnamed/on ${canaries}/flags/unnamed/off
    FINDING "(^|\n)flags: BUILDING\\.md:5: the table of hardening flags has no row for -fcanary-unnamed, which the hardening adds to the compile of target canary in "
    FIXTURES_REQUIRED "" TIMEOUT 60 COST 1)
check(flags.configurations
    DESCRIPTION "BUILDING.md's hardening flags in every build type, with the hardening OFF, and a packager's own, and a row for each flag that the hardening adds"
    COMMAND ${CMAKE_COMMAND} -DARCHITECTURE=${architecture} -DCONFIGURATIONS=ON -P ${scripts}/flags.cmake
    INPUT ${source} ${work}/configurations
    TIMEOUT 600 COST 30)

# The judge of whether every test ran, which tools/check and the memcheck and
# sanitize checks call after their runs, on reports of its own.
set(reports ${canaries}/all-ran)
check(all-ran DESCRIPTION "the check that every test ran and passed, with a timeout of its own, finds each that did not"
    COMMAND ${CMAKE_COMMAND} -P ${scripts}/lib/all-ran.cmake INPUT ${reports}/tests.json ${reports}/report.xml)
canary(all-ran missing INPUT ${reports}/tests.json ${reports}/missing.xml FINDING "(^|\n)skips: did not run\n")
canary(all-ran failed INPUT ${reports}/tests.json ${reports}/failed.xml FINDING "(^|\n)passes: failed\n")
canary(all-ran skipped-otherwise INPUT ${reports}/tests.json ${reports}/skipped-otherwise.xml
    FINDING "(^|\n)skips: did not run: SKIP_RETURN_CODE=77: left out\n")
canary(all-ran no-timeout INPUT ${reports}/no-timeout.json ${reports}/report.xml
    FINDING "(^|\n)passes: has no timeout of its own\n")
canary(all-ran no-default-timeout INPUT ${reports}/no-timeout.json ${reports}/report.xml ${reports}/no-default
    FINDING "(^|\n)passes: the tree's default timeout, 0 s, is not above 0")
canary(all-ran zero-timeout INPUT ${reports}/zero-timeout.json ${reports}/report.xml
    FINDING "(^|\n)passes: its timeout, 0(\\.0)? s, is not above 0")
canary(all-ran default-timeout INPUT ${reports}/default-timeout.json ${reports}/report.xml
    FINDING "(^|\n)passes: its timeout, 1500(\\.0)? s, is not above 0 and below 1500")

check(dispatcher
    DESCRIPTION "tools/check itself: its names are the tree's labels, and it runs them as it says; an ended script leaves nothing"
    COMMAND ${scripts}/dispatcher ${source} ${tree})

# The other configurations, each a workflow preset in a tree of its own.
check(memcheck LABELS valgrind
    DESCRIPTION "every test program, and the program that it runs, under valgrind's memcheck"
    PACKAGES ${building} libgtest-dev valgrind
    COMMAND ${scripts}/lib/workflow memcheck
    TIMEOUT 1200 COST 120)
check(sanitize DESCRIPTION "the tests under AddressSanitizer and UndefinedBehaviorSanitizer"
    PACKAGES ${building} libgtest-dev
    COMMAND ${scripts}/lib/workflow sanitize
    TIMEOUT 1200 COST 90)

# What the documents tell people to run, each in a copy of the checkout.
check(missing-packages LABELS run googletest
    DESCRIPTION "the README's run and test commands without GoogleTest, then with its sources alone; needs user namespaces or root"
    PACKAGES ${building} util-linux
    COMMAND ${scripts}/missing-packages TIMEOUT 1200 COST 80)
check(libcxx DESCRIPTION "BUILDING.md's test command with clang++ and libc++"
    PACKAGES ${building} clang libc++-dev libc++abi-dev
    COMMAND ${scripts}/libcxx TIMEOUT 1200 COST 100)
# One check for each architecture of BUILDING.md's table of cross compilers,
# each of which must have its toolchain file; the documents' tests hold the
# table to the files of cmake/toolchains.
execute_process(COMMAND ${source}/tools/document-table ${source}/BUILDING.md Architecture "Cross compiler"
    OUTPUT_VARIABLE crossCompilers COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "[^\n]+" crossCompilers "${crossCompilers}")
if(NOT crossCompilers)
    message(FATAL_ERROR "BUILDING.md's table of cross compilers has no rows")
endif()
foreach(row IN LISTS crossCompilers)
    string(REPLACE "\t" ";" row "${row}")
    list(GET row 1 name)
    list(GET row 2 compiler)
    string(REPLACE "`" "" compiler "${compiler}")
    if(NOT EXISTS ${source}/cmake/toolchains/${name}.cmake)
        message(FATAL_ERROR "BUILDING.md's table of cross compilers names ${name}, which has no "
            "cmake/toolchains/${name}.cmake")
    endif()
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
        PACKAGES ${building} dpkg-dev binutils ${compiler} ${emulator}
        COMMAND ${scripts}/architectures ${name}
        SKIP_REGULAR_EXPRESSION "architectures: ${name} is left out: this release of Debian has no g\\+\\+-"
        TIMEOUT 1200 COST 90)
endforeach()
check(reproducible DESCRIPTION "reprotest varies what Debian's reproducible builds vary"
    PACKAGES cmake g++ git ${buildTool} reprotest diffoscope-minimal faketime disorderfs dpkg-dev file gzip util-linux
    COMMAND ${scripts}/reproducible TIMEOUT 1200 COST 60)
check(debian DESCRIPTION "a packager's own debian/ around the tree, hardening ON and OFF: blhc, lintian"
    PACKAGES cmake git build-essential debhelper blhc dpkg-dev lintian jq libgtest-dev
    COMMAND ${scripts}/debian ${lintian} TIMEOUT 1200 COST 150)
check(newcomer
    DESCRIPTION "the README's commands on a minimal Debian (13, or LOGIN_MATCH_NEWCOMER_RELEASE), as a user; needs root"
    PACKAGES git debootstrap util-linux
    COMMAND ${scripts}/newcomer TIMEOUT 1200 COST 200)
