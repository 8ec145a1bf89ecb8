# The functions of the registry, cmake/checks.cmake.
#
# check(NAME DESCRIPTION "what it shows" COMMAND command... [INPUT argument...]
#       [PACKAGES package...] [LABELS label...] [TIMEOUT seconds] [COST seconds]
#       [PROPERTY value...]...)
#
#   One developer check, the test NAME. Its command is COMMAND followed by
#   INPUT. Its labels are its name up to the first dot, which
#   `tools/check NAME` runs, and LABELS. PACKAGES are the Debian packages that
#   it needs. The test properties below (FIXTURES_REQUIRED, RESOURCE_LOCK,
#   ...) are passed on. Every check has a TIMEOUT, two minutes unless it says
#   otherwise.
#
# canary(NAME SUFFIX [INPUT argument...] FINDING regex... [PROPERTY value...]...)
#
#   A test, NAME.SUFFIX, that shows that the check NAME finds what it is for:
#   the check's COMMAND, on INPUT in place of the check's own, must fail and
#   report every FINDING (tools/checks/lib/canary). It has the check's
#   properties, but for those that set up a fixture, and the ones given here.
#
# programs(LABEL DESCRIPTION "what they show" [PROPERTY value...]...)
#
#   The properties, LABEL among them, that the tree's own test programs take
#   (tests/CMakeLists.txt reads them from loginMatchProgramTests).
#
# With CHECKS_LIST_FILE set to a file, as tools/checks/lib/registry sets it,
# they define no test: check() and programs() add a line to the file, with the
# name, the labels, the packages and the description, separated by tabs, and
# canary() does nothing.

set(loginMatchPassedProperties FIXTURES_SETUP FIXTURES_REQUIRED RESOURCE_LOCK ENVIRONMENT
    WORKING_DIRECTORY FAIL_REGULAR_EXPRESSION SKIP_REGULAR_EXPRESSION PROCESSORS)
set(loginMatchCanary ${CMAKE_CURRENT_LIST_DIR}/canary)

function(loginMatchList name labels packages description)
    list(JOIN labels " " labels)
    list(JOIN packages " " packages)
    file(APPEND ${CHECKS_LIST_FILE} "${name}\t${labels}\t${packages}\t${description}\n")
endfunction()

# Sets the properties of `tests` that the parsed arguments (prefix arg_) give.
# One property at a time, so that a value that is a list stays one.
macro(loginMatchSetProperties tests)
    foreach(property IN LISTS loginMatchPassedProperties ITEMS LABELS TIMEOUT COST)
        if(DEFINED arg_${property})
            set_tests_properties(${tests} PROPERTIES ${property} "${arg_${property}}")
        endif()
    endforeach()
endmacro()

function(check name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "DESCRIPTION;TIMEOUT;COST"
        "COMMAND;INPUT;PACKAGES;LABELS;${loginMatchPassedProperties}")
    if(arg_UNPARSED_ARGUMENTS OR NOT arg_COMMAND OR NOT arg_DESCRIPTION)
        message(FATAL_ERROR "check(${name}): no COMMAND or DESCRIPTION, or words it does not know: "
            "${arg_UNPARSED_ARGUMENTS}")
    endif()
    string(REGEX REPLACE "\\..*" "" label ${name})
    set(arg_LABELS ${label} ${arg_LABELS})
    if(NOT DEFINED arg_TIMEOUT)
        set(arg_TIMEOUT 120)
    endif()
    if(CHECKS_LIST_FILE)
        loginMatchList(${name} "${arg_LABELS}" "${arg_PACKAGES}" "${arg_DESCRIPTION}")
        return()
    endif()
    add_test(NAME ${name} COMMAND ${arg_COMMAND} ${arg_INPUT})
    loginMatchSetProperties(${name})
    # What canary() takes from the check.
    set_property(GLOBAL PROPERTY loginMatchCheck.${name}.COMMAND ${arg_COMMAND})
    foreach(property IN LISTS loginMatchPassedProperties ITEMS LABELS TIMEOUT)
        if(DEFINED arg_${property} AND NOT property STREQUAL "FIXTURES_SETUP")
            set_property(GLOBAL PROPERTY loginMatchCheck.${name}.${property} "${arg_${property}}")
        endif()
    endforeach()
endfunction()

function(canary name suffix)
    if(CHECKS_LIST_FILE)
        return()
    endif()
    get_property(command GLOBAL PROPERTY loginMatchCheck.${name}.COMMAND)
    cmake_parse_arguments(PARSE_ARGV 2 given "" "TIMEOUT;COST"
        "INPUT;FINDING;${loginMatchPassedProperties}")
    if(NOT command OR NOT given_FINDING OR given_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "canary(${name} ${suffix}): no check ${name} before it, no FINDING, "
            "or words it does not know: ${given_UNPARSED_ARGUMENTS}")
    endif()
    set(runner ${loginMatchCanary})
    foreach(input IN LISTS given_INPUT)
        if(IS_ABSOLUTE "${input}")
            list(APPEND runner --input "${input}")
        endif()
    endforeach()
    foreach(finding IN LISTS given_FINDING)
        list(APPEND runner --finding "${finding}")
    endforeach()
    # The check's own properties, then the canary's.
    foreach(property IN LISTS loginMatchPassedProperties ITEMS LABELS TIMEOUT COST)
        get_property(known GLOBAL PROPERTY loginMatchCheck.${name}.${property} SET)
        if(known)
            get_property(arg_${property} GLOBAL PROPERTY loginMatchCheck.${name}.${property})
        endif()
        if(DEFINED given_${property})
            set(arg_${property} "${given_${property}}")
        endif()
    endforeach()
    # The check's failure by its output is the canary runner's to judge.
    if(DEFINED arg_FAIL_REGULAR_EXPRESSION)
        list(APPEND runner --fails-on "${arg_FAIL_REGULAR_EXPRESSION}")
        unset(arg_FAIL_REGULAR_EXPRESSION)
    endif()
    add_test(NAME ${name}.${suffix} COMMAND ${runner} -- ${command} ${given_INPUT})
    loginMatchSetProperties(${name}.${suffix})
endfunction()

function(programs label)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "DESCRIPTION" "${loginMatchPassedProperties}")
    if(arg_UNPARSED_ARGUMENTS OR NOT arg_DESCRIPTION)
        message(FATAL_ERROR "programs(${label}): no DESCRIPTION, or words it does not know: "
            "${arg_UNPARSED_ARGUMENTS}")
    endif()
    if(CHECKS_LIST_FILE)
        loginMatchList(${label} ${label} "" "${arg_DESCRIPTION}")
        return()
    endif()
    set(properties LABELS ${label})
    foreach(property IN LISTS loginMatchPassedProperties)
        if(DEFINED arg_${property})
            list(APPEND properties ${property} "${arg_${property}}")
        endif()
    endforeach()
    set(loginMatchProgramTests ${properties} PARENT_SCOPE)
endfunction()
