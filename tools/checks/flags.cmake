# cmake -DSOURCE_DIR=... -DBINARY_DIR=... -DARCHITECTURE=... [-DCONFIGURATIONS=ON]
#       -P flags.cmake
#
# Holds a configured build tree to BUILDING.md's table of hardening flags:
# every compile of every target, and every link of every program, has each
# flag that the table gives for it, and a flag that the table gives for
# another architecture or build type is nowhere. With LOGIN_MATCH_HARDENING
# off, none is anywhere. ARCHITECTURE is Debian's name for the tree's. The
# commands come from CMake's file API, whose query the tree must have had when
# it was configured.
#
# With CONFIGURATIONS, it configures the source tree again in BINARY_DIR for
# the other build types, with the hardening off, and with a packager's own
# _FORTIFY_SOURCE, and holds each of them to the table.

cmake_minimum_required(VERSION 3.25)

set(failures "")
macro(fail message)
    string(APPEND failures "${message}\n")
endmacro()

# The table: for each flag, where BUILDING.md puts it, in which build types
# and on which architectures ("all", or a list of names), and its line.
file(STRINGS ${SOURCE_DIR}/BUILDING.md building)
set(flags "")
set(number 0)
foreach(line IN LISTS building)
    math(EXPR number "${number} + 1")
    if(line MATCHES "^\\| `(-[^`]+)` \\| ([^|]+) \\| ([^|]+) \\| ([^|]+) \\|$")
        set(flag "${CMAKE_MATCH_1}")
        list(APPEND flags "${flag}")
        set("where${flag}" "${CMAKE_MATCH_2}")
        string(REPLACE ", " ";" "types${flag}" "${CMAKE_MATCH_3}")
        string(REPLACE ", " ";" "architectures${flag}" "${CMAKE_MATCH_4}")
        set("line${flag}" ${number})
    endif()
endforeach()
if(NOT flags)
    message(FATAL_ERROR "BUILDING.md has no table of hardening flags "
        "(rows \"| `FLAG` | where | build types | architectures |\")")
endif()

# Holds the command `command` of a target of type `type` to the table, for
# a tree of that build type, hardening and architecture: each flag must be
# there where the table puts it, and nowhere where its condition (the
# hardening, its architectures, its build types) does not hold. A packager's
# own _FORTIFY_SOURCE wins over the project's.
function(check_command command kind type what buildType hardening packagerFortify)
    set(found "")
    foreach(flag IN LISTS flags)
        set(where "${where${flag}}")
        set(holds ${hardening})
        if(NOT architectures${flag} STREQUAL "all" AND NOT ARCHITECTURE IN_LIST architectures${flag})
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
        if((where MATCHES "^every ${kind} of a program" AND NOT type STREQUAL "EXECUTABLE") OR
           (where MATCHES "^every ${kind} of a library" AND type STREQUAL "EXECUTABLE"))
            set(here OFF)
        endif()
        string(REPLACE "+" "\\+" pattern "${flag}")
        set(pattern "(^| )${pattern}( |$)")
        if(holds AND here AND NOT command MATCHES "${pattern}")
            string(APPEND found "BUILDING.md:${line${flag}}: ${flag} is missing from ${what}: ${command}\n")
        elseif(NOT holds AND command MATCHES "${pattern}")
            string(APPEND found "BUILDING.md:${line${flag}}: ${flag} is in ${what}, where the table does not put it: ${command}\n")
        endif()
    endforeach()
    set(failures "${failures}${found}" PARENT_SCOPE)
endfunction()

# Joins, into `out`, what each element of the JSON array at `path` in `json`
# holds under `member`, each after `prefix`; nothing where there is no array.
function(joined out json member prefix)
    set(text "")
    string(JSON array ERROR_VARIABLE none GET "${json}" ${ARGN})
    if(NOT none)
        string(JSON count LENGTH "${array}")
        math(EXPR last "${count} - 1")
        foreach(i RANGE ${last})
            string(JSON element GET "${array}" ${i} ${member})
            string(APPEND text " ${prefix}${element}")
        endforeach()
    endif()
    string(STRIP "${text}" text)
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(check_tree tree)
    load_cache(${tree} READ_WITH_PREFIX cache.
        CMAKE_BUILD_TYPE LOGIN_MATCH_HARDENING CMAKE_CXX_FLAGS BUILD_TESTING GTest_DIR)
    if(NOT cache.BUILD_TESTING AND DEFINED cache.GTest_DIR)
        string(APPEND failures "${tree}: GoogleTest was looked for, although BUILD_TESTING is off\n")
    endif()
    set(packagerFortify OFF)
    if(cache.CMAKE_CXX_FLAGS MATCHES "_FORTIFY_SOURCE")
        set(packagerFortify ON)
    endif()
    set(conditions "${cache.CMAKE_BUILD_TYPE}" ${cache.LOGIN_MATCH_HARDENING} ${packagerFortify})
    file(GLOB indexes ${tree}/.cmake/api/v1/reply/index-*.json)
    if(NOT indexes)
        # The query came with the tree's first configure, which has not seen
        # it: one more writes the reply, and changes no file of the build.
        execute_process(COMMAND ${CMAKE_COMMAND} ${tree} OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
        file(GLOB indexes ${tree}/.cmake/api/v1/reply/index-*.json)
    endif()
    if(NOT indexes)
        set(failures "${failures}${tree} has no reply from CMake's file API\n" PARENT_SCOPE)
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
    math(EXPR last "${count} - 1")
    set(programs "")
    foreach(t RANGE ${last})
        string(JSON file GET "${targets}" ${t} jsonFile)
        file(READ ${tree}/.cmake/api/v1/reply/${file} target)
        string(JSON name GET "${target}" name)
        string(JSON type GET "${target}" type)
        string(JSON groups ERROR_VARIABLE none GET "${target}" compileGroups)
        if(NOT none)
            string(JSON groupCount LENGTH "${groups}")
            math(EXPR lastGroup "${groupCount} - 1")
            foreach(g RANGE ${lastGroup})
                joined(fragments "${groups}" fragment "" ${g} compileCommandFragments)
                joined(defines "${groups}" define -D ${g} defines)
                check_command("${fragments} ${defines}" compile ${type}
                    "the compile of target ${name} in ${tree}" ${conditions})
            endforeach()
        endif()
        if(type STREQUAL "EXECUTABLE")
            joined(fragments "${target}" fragment "" link commandFragments)
            check_command("${fragments}" link ${type} "the link of program ${name} in ${tree}"
                ${conditions})
            string(JSON artifact GET "${target}" artifacts 0 path)
            list(APPEND programs ${tree}/${artifact})
        endif()
    endforeach()
    set(failures "${failures}" PARENT_SCOPE)
    set(programs "${programs}" PARENT_SCOPE)
endfunction()

if(NOT CONFIGURATIONS)
    check_tree(${BINARY_DIR})
    # And what a linked program shows: hardening-check on every one that is
    # built, for this machine's architecture only: it reads a program with
    # the build machine's binutils, which cannot disassemble another's.
    execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE machine
        OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    if(NOT machine STREQUAL ARCHITECTURE)
        set(programs "")
    endif()
    foreach(program IN LISTS programs)
        if(EXISTS ${program})
            execute_process(COMMAND ${CMAKE_CURRENT_LIST_DIR}/hardening ${program}
                RESULT_VARIABLE status OUTPUT_VARIABLE report ERROR_VARIABLE report)
            if(NOT status EQUAL 0)
                fail("hardening-check fails ${program}:\n${report}")
            endif()
        endif()
    endforeach()
    # And what a compile shows: the control-flow protection of x86-64 and of
    # arm64 marks each object file, which readelf reads for any
    # architecture: in a note, or, from newer arm64 toolchains (GCC 16 with
    # binutils 2.47, as in testing), in build attributes, which the linker
    # turns into the program's note. (Debian's start files for x86-64 lack
    # the mark, so a linked program loses it there.)
    set(mark-fcf-protection=full "x86 feature: IBT, SHSTK")
    set(mark-mbranch-protection=standard
        "AArch64 feature: BTI, PAC|Tag_Feature_BTI:[ \t]+1 .*Tag_Feature_PAC:[ \t]+1 ")
    load_cache(${BINARY_DIR} READ_WITH_PREFIX cache. LOGIN_MATCH_HARDENING)
    file(GLOB_RECURSE objects ${BINARY_DIR}/*.o)
    list(FILTER objects EXCLUDE REGEX "^${BINARY_DIR}/check/")
    foreach(flag IN ITEMS -fcf-protection=full -mbranch-protection=standard)
        if(NOT cache.LOGIN_MATCH_HARDENING OR NOT ARCHITECTURE IN_LIST architectures${flag})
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
        "off|-DLOGIN_MATCH_HARDENING=OFF"
        "packager|-DCMAKE_CXX_FLAGS=-O2 -D_FORTIFY_SOURCE=2")
    foreach(configuration IN LISTS configurations)
        string(REPLACE "|" ";" configuration "${configuration}")
        list(GET configuration 0 name)
        list(GET configuration 1 option)
        set(tree ${BINARY_DIR}/${name})
        file(REMOVE_RECURSE ${tree})
        file(MAKE_DIRECTORY ${tree}/.cmake/api/v1/query)
        file(TOUCH ${tree}/.cmake/api/v1/query/codemodel-v2)
        execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${tree} "${option}"
                -DBUILD_TESTING=OFF -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
            RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
        if(NOT status EQUAL 0)
            fail("${name}: cannot configure: ${errors}")
            continue()
        endif()
        check_tree(${tree})
    endforeach()
    # A packager's own level compiles without a warning about a
    # redefinition, which fails this build.
    execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY_DIR}/packager --target login-match
        RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT status EQUAL 0)
        fail("a packager's -D_FORTIFY_SOURCE=2 does not build without a warning:\n${output}")
    endif()
endif()

if(failures)
    message(FATAL_ERROR "${failures}")
endif()
