# cmake [-DCONFIGURATIONS=ON | -DWARNINGS=ON] -P flags.cmake SOURCE_DIR BINARY_DIR [OFF_DIR]
#
# Compares a configured build tree with BUILDING.md's table of hardening
# flags: every compile of every target, and every link of every program, has
# each flag that the table gives for it, and a flag that the table gives for
# another architecture or build type is nowhere. With LOGIN_MATCH_HARDENING
# off, none is anywhere. The commands come from CMake's file API. Then
# hardening-check judges every program that the file API names. In a tree
# with warnings as errors (CMAKE_COMPILE_WARNING_AS_ERROR), every compile of
# every target of the project, whatever else it judges, must have -Werror and
# the warnings of SOURCE_DIR/cmake/warnings.cmake. With WARNINGS, it judges
# only that, for the trees whose build types and tools the table does not
# describe (memcheck, sanitize).
#
# Each row is judged in the trees where it can fail differently, so that one
# fault fails one check. A tree for this machine is judged on every row. A
# cross build, made with cmake/toolchains/ARCH.cmake, is for Debian's ARCH,
# and is judged only on the rows whose Architectures are not "all": the
# others are the same there as here. hardening-check, which reads a program
# with this machine's binutils, does not run there.
#
# With CONFIGURATIONS, it configures the source tree again in BINARY_DIR for
# the other build types and with a packager's own _FORTIFY_SOURCE, and judges
# those trees only on the rows whose Build types are not "all"; and with the
# hardening off, where no row's flag may be. Then every word that the
# hardening adds, the RelWithDebInfo tree's against the one with the
# hardening off in that build type, must be a flag of the table.
#
# With OFF_DIR, a tree configured as BINARY_DIR but with the hardening off,
# it judges both trees as CONFIGURATIONS does and compares them, and does
# nothing else.

cmake_minimum_required(VERSION 3.25)

# The arguments after the script's name.
foreach(i RANGE ${CMAKE_ARGC})
    if(CMAKE_ARGV${i} STREQUAL "-P")
        math(EXPR first "${i} + 2")
        math(EXPR second "${i} + 3")
        math(EXPR third "${i} + 4")
        set(SOURCE_DIR "${CMAKE_ARGV${first}}")
        set(BINARY_DIR "${CMAKE_ARGV${second}}")
        if(DEFINED CMAKE_ARGV${third})
            set(OFF_DIR "${CMAKE_ARGV${third}}")
        endif()
        break()
    endif()
endforeach()
if(NOT SOURCE_DIR OR NOT BINARY_DIR)
    message(FATAL_ERROR "flags: usage: cmake [-DCONFIGURATIONS=ON | -DWARNINGS=ON] "
        "-P flags.cmake SOURCE_DIR BINARY_DIR [OFF_DIR]")
endif()
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE architecture
    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(cross OFF)
if(EXISTS ${BINARY_DIR}/CMakeCache.txt)
    load_cache(${BINARY_DIR} READ_WITH_PREFIX given. CMAKE_TOOLCHAIN_FILE)
    if(given.CMAKE_TOOLCHAIN_FILE MATCHES "/toolchains/([^/]+)\\.cmake$")
        set(architecture ${CMAKE_MATCH_1})
        set(cross ON)
    endif()
endif()

# Failures are gathered in one place, so that none is lost in a function's
# scope, and all are reported at the end.
function(fail message)
    set_property(GLOBAL APPEND_STRING PROPERTY failures "flags: ${message}\n")
endfunction()

# The table, from the one parser of the documents' tables: for each flag,
# where BUILDING.md puts it, in which build types and on which architectures
# ("all", or a list of names), and its line. A row that cannot be read fails.
# The rows that differ by architecture, and those that differ by build type,
# are also listed apart.
execute_process(
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/../document-table ${SOURCE_DIR}/BUILDING.md
        Flag Where "Build types" Architectures
    OUTPUT_VARIABLE rows RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "flags: BUILDING.md's table of hardening flags cannot be read")
endif()
string(REGEX MATCHALL "[^\n]+" rows "${rows}")
set(flags "")
set(architectureRows "")
set(buildTypeRows "")
set(buildTypes Release RelWithDebInfo MinSizeRel Debug)
foreach(row IN LISTS rows)
    string(REPLACE "\t" ";" row "${row}")
    list(LENGTH row cells)
    if(NOT cells EQUAL 5)
        message(FATAL_ERROR "flags: BUILDING.md's table of hardening flags has a row of ${cells} fields: ${row}")
    endif()
    list(GET row 0 line)
    list(GET row 1 flag)
    list(GET row 2 where)
    list(GET row 3 types)
    list(GET row 4 architectures)
    if(NOT flag MATCHES "^`(-[^` ]+)`$")
        fail("BUILDING.md:${line}: ${flag} is not one flag in backquotes")
        continue()
    endif()
    set(flag "${CMAKE_MATCH_1}")
    if(NOT where MATCHES "^every (compile|link)( of a (program|library))?$")
        fail("BUILDING.md:${line}: ${flag} goes where the flags check does not know: ${where}")
        continue()
    endif()
    string(REPLACE ", " ";" types "${types}")
    foreach(type IN LISTS types)
        if(NOT type STREQUAL "all" AND NOT type IN_LIST buildTypes)
            fail("BUILDING.md:${line}: ${flag} names ${type}, which is no build type (${buildTypes})")
        endif()
    endforeach()
    list(APPEND flags "${flag}")
    if(NOT architectures STREQUAL "all")
        list(APPEND architectureRows "${flag}")
    endif()
    if(NOT types STREQUAL "all")
        list(APPEND buildTypeRows "${flag}")
    endif()
    set("where${flag}" "${where}")
    set("types${flag}" "${types}")
    string(REPLACE ", " ";" "architectures${flag}" "${architectures}")
    set("line${flag}" ${line})
    if(NOT DEFINED firstLine)
        set(firstLine ${line})
    endif()
endforeach()
if(NOT flags)
    message(FATAL_ERROR "flags: BUILDING.md's table of hardening flags has no flag")
endif()

# Checks the command `command` of a target of type `type` against the rows of
# the table whose flags `rows` lists, for a tree of that build type and
# hardening: each flag must be there where the table puts it, and nowhere
# where its condition (the hardening, its architectures, its build types)
# does not hold. A packager's own _FORTIFY_SOURCE wins over the project's.
function(check_command command kind type what rows buildType hardening packagerFortify)
    foreach(flag IN LISTS rows)
        set(where "${where${flag}}")
        set(holds ${hardening})
        if(NOT architectures${flag} STREQUAL "all" AND NOT architecture IN_LIST architectures${flag})
            set(holds OFF)
        endif()
        if(NOT types${flag} STREQUAL "all" AND NOT buildType IN_LIST types${flag})
            set(holds OFF)
        endif()
        if(flag MATCHES "_FORTIFY_SOURCE" AND packagerFortify)
            set(holds OFF)
        endif()
        set(here OFF)
        if(where MATCHES "^every ${kind}")
            set(here ON)
        endif()
        if((where MATCHES "of a program$" AND NOT type STREQUAL "EXECUTABLE") OR
           (where MATCHES "of a library$" AND type STREQUAL "EXECUTABLE"))
            set(here OFF)
        endif()
        string(REPLACE "+" "\\+" pattern "${flag}")
        set(pattern "(^| )${pattern}( |$)")
        if(holds AND here AND NOT command MATCHES "${pattern}")
            fail("BUILDING.md:${line${flag}}: ${flag} is missing from ${what}: ${command}")
        elseif(NOT holds AND command MATCHES "${pattern}")
            fail("BUILDING.md:${line${flag}}: ${flag} is in ${what}, where the table does not put it: ${command}")
        endif()
    endforeach()
endfunction()

# Joins, into `out`, what each element of the JSON array at `path` in `json`
# holds under `member`, each after `prefix`; nothing where there is no array.
function(joined out json member prefix)
    set(text "")
    string(JSON array ERROR_VARIABLE none GET "${json}" ${ARGN})
    if(NOT none)
        string(JSON count LENGTH "${array}")
        if(count GREATER 0)
            math(EXPR last "${count} - 1")
            foreach(i RANGE ${last})
                string(JSON element GET "${array}" ${i} ${member})
                string(APPEND text " ${prefix}${element}")
            endforeach()
        endif()
    endif()
    string(STRIP "${text}" text)
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Checks a compile of a target of the project, in a tree with warnings as
# errors, for -Werror and each warning of `warnings`: one failure that names
# every flag that it lacks.
function(check_warnings command what warnings)
    set(missing "")
    foreach(flag IN ITEMS -Werror ${warnings})
        string(REPLACE "+" "\\+" pattern "${flag}")
        if(NOT command MATCHES "(^| )${pattern}( |$)")
            list(APPEND missing ${flag})
        endif()
    endforeach()
    if(missing)
        list(JOIN missing " " missing)
        fail("${what} lacks ${missing}, in a tree with warnings as errors: ${command}")
    endif()
endfunction()

# Checks every compile and link of the tree against the rows whose flags
# `rows` lists, and sets `programs` to the paths and target names of its
# programs, as "path|name". It keeps the tree's targets, and each one's
# compiles and link, for compare_trees.
function(check_tree tree rows)
    set(programs "" PARENT_SCOPE)
    load_cache(${tree} READ_WITH_PREFIX cache.
        CMAKE_BUILD_TYPE LOGIN_MATCH_HARDENING CMAKE_CXX_FLAGS BUILD_TESTING GTest_DIR
        CMAKE_COMPILE_WARNING_AS_ERROR)
    if(NOT cache.BUILD_TESTING AND DEFINED cache.GTest_DIR)
        fail("${tree}: GoogleTest was looked for, although BUILD_TESTING is off")
    endif()
    set(loginMatchWarnings "")
    if(cache.CMAKE_COMPILE_WARNING_AS_ERROR)
        include(${SOURCE_DIR}/cmake/warnings.cmake)
        if(NOT loginMatchWarnings)
            fail("${SOURCE_DIR}/cmake/warnings.cmake names no warning")
        endif()
    endif()
    set(packagerFortify OFF)
    if(cache.CMAKE_CXX_FLAGS MATCHES "_FORTIFY_SOURCE")
        set(packagerFortify ON)
    endif()
    set(conditions "${cache.CMAKE_BUILD_TYPE}" ${cache.LOGIN_MATCH_HARDENING} ${packagerFortify})
    file(GLOB indexes ${tree}/.cmake/api/v1/reply/index-*.json)
    if(NOT indexes)
        # CMake answers a query at the configure after the one that finds it,
        # which changes no file of the build.
        file(MAKE_DIRECTORY ${tree}/.cmake/api/v1/query)
        file(TOUCH ${tree}/.cmake/api/v1/query/codemodel-v2)
        execute_process(COMMAND ${CMAKE_COMMAND} ${tree} OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
        file(GLOB indexes ${tree}/.cmake/api/v1/reply/index-*.json)
    endif()
    if(NOT indexes)
        fail("${tree} has no reply from CMake's file API")
        return()
    endif()
    # The newest index is the one with the greatest name.
    list(SORT indexes)
    list(GET indexes -1 index)
    file(READ ${index} json)
    string(JSON codemodel GET "${json}" reply codemodel-v2 jsonFile)
    file(READ ${tree}/.cmake/api/v1/reply/${codemodel} json)
    string(JSON targets GET "${json}" configurations 0 targets)
    string(JSON count LENGTH "${targets}")
    if(count EQUAL 0)
        fail("${tree}: CMake's file API names no target")
        return()
    endif()
    math(EXPR last "${count} - 1")
    set(found "")
    foreach(t RANGE ${last})
        string(JSON file GET "${targets}" ${t} jsonFile)
        file(READ ${tree}/.cmake/api/v1/reply/${file} target)
        string(JSON name GET "${target}" name)
        string(JSON type GET "${target}" type)
        # A target of the project's is defined in its source tree, which the
        # file API gives relative to it; GoogleTest's are not.
        set(warningsAsErrors OFF)
        if(cache.CMAKE_COMPILE_WARNING_AS_ERROR)
            string(JSON definedIn GET "${target}" paths source)
            if(NOT IS_ABSOLUTE "${definedIn}")
                set(warningsAsErrors ON)
            endif()
        endif()
        set_property(GLOBAL APPEND PROPERTY "${tree}|targets" "${name}")
        string(JSON groups ERROR_VARIABLE none GET "${target}" compileGroups)
        if(NOT none)
            string(JSON groupCount LENGTH "${groups}")
            math(EXPR lastGroup "${groupCount} - 1")
            foreach(g RANGE ${lastGroup})
                joined(fragments "${groups}" fragment "" ${g} compileCommandFragments)
                joined(defines "${groups}" define -D ${g} defines)
                if(NOT WARNINGS)
                    check_command("${fragments} ${defines}" compile ${type}
                        "the compile of target ${name} in ${tree}" "${rows}" ${conditions})
                endif()
                if(warningsAsErrors)
                    string(JSON indexes GET "${groups}" ${g} sourceIndexes)
                    string(JSON lastSource LENGTH "${indexes}")
                    math(EXPR lastSource "${lastSource} - 1")
                    set(sources "")
                    foreach(i RANGE ${lastSource})
                        string(JSON sourceIndex GET "${indexes}" ${i})
                        string(JSON sourcePath GET "${target}" sources ${sourceIndex} path)
                        list(APPEND sources ${sourcePath})
                    endforeach()
                    list(JOIN sources " " sources)
                    check_warnings("${fragments}" "the compile of ${sources} (target ${name}) in ${tree}"
                        "${loginMatchWarnings}")
                endif()
                set_property(GLOBAL APPEND PROPERTY "${tree}|${name}|compiles" "${fragments} ${defines}")
            endforeach()
        endif()
        joined(fragments "${target}" fragment "" link commandFragments)
        set_property(GLOBAL PROPERTY "${tree}|${name}|link" "${fragments}")
        if(type STREQUAL "EXECUTABLE" AND NOT WARNINGS)
            check_command("${fragments}" link ${type} "the link of program ${name} in ${tree}"
                "${rows}" ${conditions})
            # Relative to the tree, unless it is outside it.
            string(JSON artifact GET "${target}" artifacts 0 path)
            if(NOT IS_ABSOLUTE "${artifact}")
                set(artifact "${tree}/${artifact}")
            endif()
            list(APPEND found "${artifact}|${name}")
        endif()
    endforeach()
    set(programs "${found}" PARENT_SCOPE)
endfunction()

# Keeps, for compare_trees, each word of `command` (`what`, as a failure
# names it) that `offCommand` lacks and that is no flag of the table.
function(unnamed_words what command offCommand)
    separate_arguments(words UNIX_COMMAND "${command}")
    separate_arguments(offWords UNIX_COMMAND "${offCommand}")
    set(rest ${words})
    foreach(word IN LISTS words)
        list(POP_FRONT rest)
        if(word IN_LIST offWords OR word IN_LIST flags)
            continue()
        endif()
        # The hardening puts -U_FORTIFY_SOURCE before its -D_FORTIFY_SOURCE=N
        # so that N replaces the compiler's own default without a warning: it
        # belongs to the row of the -D_FORTIFY_SOURCE=N that follows it.
        if(word STREQUAL "-U_FORTIFY_SOURCE")
            set(named OFF)
            foreach(later IN LISTS rest)
                if(later MATCHES "^-D_FORTIFY_SOURCE=" AND later IN_LIST flags)
                    set(named ON)
                endif()
            endforeach()
            if(named)
                continue()
            endif()
        endif()
        set_property(GLOBAL APPEND PROPERTY unnamed "${word}")
        set_property(GLOBAL APPEND PROPERTY "unnamed|${word}" "${what}")
    endforeach()
endfunction()

# Every word that the hardening adds to a compile or a link must be a flag of
# the table: for each target that both trees have, the words of each of its
# commands in `on` that the same command in `off` lacks, where `off` is
# configured alike but with the hardening off. One failure for each word.
function(compare_trees on off)
    set(settings CMAKE_BUILD_TYPE BUILD_TESTING CMAKE_CXX_FLAGS CMAKE_EXE_LINKER_FLAGS
        CMAKE_COMPILE_WARNING_AS_ERROR CMAKE_TOOLCHAIN_FILE)
    load_cache(${on} READ_WITH_PREFIX on. LOGIN_MATCH_HARDENING ${settings})
    load_cache(${off} READ_WITH_PREFIX off. LOGIN_MATCH_HARDENING ${settings})
    if(NOT on.LOGIN_MATCH_HARDENING OR off.LOGIN_MATCH_HARDENING)
        fail("${on} and ${off} are not a tree with the hardening and one without: their LOGIN_MATCH_HARDENING is \
${on.LOGIN_MATCH_HARDENING} and ${off.LOGIN_MATCH_HARDENING}")
        return()
    endif()
    foreach(setting IN LISTS settings)
        if(NOT "${on.${setting}}" STREQUAL "${off.${setting}}")
            fail("${on} and ${off} differ in more than the hardening: ${setting} is \"${on.${setting}}\" \
and \"${off.${setting}}\"")
            return()
        endif()
    endforeach()
    get_property(targets GLOBAL PROPERTY "${on}|targets")
    get_property(offTargets GLOBAL PROPERTY "${off}|targets")
    # A tree without targets has failed check_tree already.
    if(NOT targets OR NOT offTargets)
        return()
    endif()
    set(compared OFF)
    foreach(name IN LISTS targets)
        if(NOT name IN_LIST offTargets)
            continue()
        endif()
        set(compared ON)
        get_property(compiles GLOBAL PROPERTY "${on}|${name}|compiles")
        get_property(offCompiles GLOBAL PROPERTY "${off}|${name}|compiles")
        list(LENGTH compiles count)
        list(LENGTH offCompiles offCount)
        if(NOT count EQUAL offCount)
            fail("target ${name} has ${count} groups of compiles in ${on} and ${offCount} in ${off}")
            continue()
        endif()
        foreach(command offCommand IN ZIP_LISTS compiles offCompiles)
            unnamed_words("the compile of target ${name}" "${command}" "${offCommand}")
        endforeach()
        get_property(link GLOBAL PROPERTY "${on}|${name}|link")
        get_property(offLink GLOBAL PROPERTY "${off}|${name}|link")
        unnamed_words("the link of target ${name}" "${link}" "${offLink}")
    endforeach()
    if(NOT compared)
        fail("${on} and ${off} have no target in common to show what the hardening adds")
    endif()
    get_property(unnamed GLOBAL PROPERTY unnamed)
    list(REMOVE_DUPLICATES unnamed)
    foreach(word IN LISTS unnamed)
        get_property(where GLOBAL PROPERTY "unnamed|${word}")
        list(REMOVE_DUPLICATES where)
        list(JOIN where ", " where)
        fail("BUILDING.md:${firstLine}: the table of hardening flags has no row for ${word}, which the \
hardening adds to ${where} in ${on} (against ${off})")
    endforeach()
endfunction()

if(WARNINGS)
    load_cache(${BINARY_DIR} READ_WITH_PREFIX cache. CMAKE_COMPILE_WARNING_AS_ERROR)
    if(NOT cache.CMAKE_COMPILE_WARNING_AS_ERROR)
        fail("${BINARY_DIR} does not make warnings errors (CMAKE_COMPILE_WARNING_AS_ERROR), so there is nothing to judge")
    endif()
    check_tree(${BINARY_DIR} "")
elseif(OFF_DIR)
    check_tree(${BINARY_DIR} "${buildTypeRows}")
    check_tree(${OFF_DIR} "${flags}")
    compare_trees(${BINARY_DIR} ${OFF_DIR})
elseif(NOT CONFIGURATIONS)
    if(cross)
        message(STATUS "flags: ${BINARY_DIR} is a cross build for ${architecture}: it is judged on the rows "
            "that differ by architecture, and hardening-check does not run")
        check_tree(${BINARY_DIR} "${architectureRows}")
        set(programs "")
    else()
        check_tree(${BINARY_DIR} "${flags}")
        if(NOT programs)
            fail("${BINARY_DIR}: CMake's file API names no program for hardening-check to judge")
        endif()
    endif()
    # And what a linked program shows: hardening-check on every one that the
    # build makes.
    foreach(program IN LISTS programs)
        string(REPLACE "|" ";" program "${program}")
        list(GET program 0 path)
        list(GET program 1 name)
        if(NOT EXISTS ${path})
            fail("${path}, the program of target ${name}, does not exist for hardening-check to judge")
            continue()
        endif()
        execute_process(COMMAND ${CMAKE_CURRENT_LIST_DIR}/hardening ${path}
            RESULT_VARIABLE status OUTPUT_VARIABLE report ERROR_VARIABLE report)
        if(NOT status EQUAL 0)
            fail("hardening-check fails ${path}:\n${report}")
        endif()
    endforeach()
    # And what a compile shows: the control-flow protection of x86-64 and of
    # arm64 marks each object file, which readelf reads for any architecture:
    # in a note, or, from newer arm64 toolchains, in build attributes, which
    # the linker turns into the program's note. (Debian's start files for
    # x86-64 lack the mark, so a linked program loses it there.)
    set(mark-fcf-protection=full "x86 feature: IBT, SHSTK")
    set(mark-mbranch-protection=standard
        "AArch64 feature: BTI, PAC|Tag_Feature_BTI:[ \t]+1 .*Tag_Feature_PAC:[ \t]+1 ")
    load_cache(${BINARY_DIR} READ_WITH_PREFIX cache. LOGIN_MATCH_HARDENING)
    file(GLOB_RECURSE objects ${BINARY_DIR}/*.o)
    list(FILTER objects EXCLUDE REGEX "^${BINARY_DIR}/check/")
    foreach(flag IN ITEMS -fcf-protection=full -mbranch-protection=standard)
        if(NOT cache.LOGIN_MATCH_HARDENING OR NOT DEFINED architectures${flag})
            continue()
        endif()
        if(NOT architectures${flag} STREQUAL "all" AND NOT architecture IN_LIST architectures${flag})
            continue()
        endif()
        if(NOT objects)
            fail("BUILDING.md:${line${flag}}: ${BINARY_DIR} has no object files to show ${flag}")
        endif()
        foreach(object IN LISTS objects)
            execute_process(COMMAND readelf -nW -A ${object} OUTPUT_VARIABLE marks COMMAND_ERROR_IS_FATAL ANY)
            if(NOT marks MATCHES "${mark${flag}}")
                fail("BUILDING.md:${line${flag}}: ${object} does not show ${flag}: readelf -nA finds no \"${mark${flag}}\"")
            endif()
        endforeach()
    endforeach()
else()
    # Each other configuration, configured anew with the query in place.
    set(configurations
        "relwithdebinfo|-DCMAKE_BUILD_TYPE=RelWithDebInfo"
        "minsizerel|-DCMAKE_BUILD_TYPE=MinSizeRel"
        "debug|-DCMAKE_BUILD_TYPE=Debug"
        "off|-DCMAKE_BUILD_TYPE=RelWithDebInfo|-DLOGIN_MATCH_HARDENING=OFF"
        "packager|-DCMAKE_CXX_FLAGS=-O2 -D_FORTIFY_SOURCE=2")
    set(configured "")
    foreach(configuration IN LISTS configurations)
        string(REPLACE "|" ";" options "${configuration}")
        list(POP_FRONT options name)
        set(tree ${BINARY_DIR}/${name})
        file(REMOVE_RECURSE ${tree})
        file(MAKE_DIRECTORY ${tree}/.cmake/api/v1/query)
        file(TOUCH ${tree}/.cmake/api/v1/query/codemodel-v2)
        execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${tree} ${options}
                -DBUILD_TESTING=OFF -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
            RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
        if(NOT status EQUAL 0)
            fail("${name}: cannot configure: ${errors}")
            continue()
        endif()
        set(rows "${buildTypeRows}")
        if(name STREQUAL "off")
            set(rows "${flags}")
        endif()
        check_tree(${tree} "${rows}")
        list(APPEND configured ${name})
    endforeach()
    if("relwithdebinfo" IN_LIST configured AND "off" IN_LIST configured)
        compare_trees(${BINARY_DIR}/relwithdebinfo ${BINARY_DIR}/off)
    endif()
    # A packager's own level compiles without a warning about a
    # redefinition, which fails this build.
    execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY_DIR}/packager --target login-match
        RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT status EQUAL 0)
        fail("a packager's -D_FORTIFY_SOURCE=2 does not build without a warning:\n${output}")
    endif()
endif()

# NOTICE, unlike an error, prints each line as it is, unwrapped.
get_property(failures GLOBAL PROPERTY failures)
if(WARNINGS AND failures)
    message(NOTICE "${failures}")
    message(FATAL_ERROR "flags: ${BINARY_DIR} lacks the warnings on a compile")
elseif(WARNINGS)
    message(STATUS "flags: every compile of the project in ${BINARY_DIR} has -Werror and the warnings")
elseif(failures)
    message(NOTICE "${failures}")
    message(FATAL_ERROR "flags: ${BINARY_DIR} fails BUILDING.md's table of hardening flags, or lacks the warnings")
else()
    message(STATUS "flags: ${BINARY_DIR} has BUILDING.md's hardening flags where the table puts them")
endif()
