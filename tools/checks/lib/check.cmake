# The one function of the registry, cmake/checks.cmake:
#
# check(NAME [LABELS label...] [PACKAGES package...] COMMAND command...
#       [INPUT argument...] [CANARY argument...] [CANARY_CHECKOUT]
#       [CANARY_REQUIRES fixture...] [PROPERTY value...]...)
#
# The test NAME runs COMMAND followed by INPUT. Its labels are its name up to
# the first dot and LABELS; PACKAGES are the Debian packages that it needs.
# Every test property that follows (TIMEOUT, FIXTURES_REQUIRED, ...) is set
# as given; TIMEOUT is two minutes unless it is given.
#
# Its canaries are the folders of tools/checks/canaries/NAME, one case each,
# and each its own test, NAME.CASE: COMMAND followed by CANARY, in which
# @case@ stands for the case's folder, must fail and report what the case's
# file `expected` holds (tools/checks/lib/canary). With CANARY_CHECKOUT,
# @case@ is a git checkout of the case's files instead, with the project's
# settings, for the linters. A canary has the check's TIMEOUT, RESOURCE_LOCK,
# ENVIRONMENT and PROCESSORS, and requires the fixtures of CANARY_REQUIRES,
# not the check's. A check with CANARY must have that folder, and one
# without it none.
#
# In script mode (cmake -P), as tools/check --packages and --help evaluate
# the registry, check() only adds a line to the global property
# loginMatchChecks: the name, the labels and the packages, separated by tabs.

set(loginMatchProperties TIMEOUT FIXTURES_SETUP FIXTURES_REQUIRED RESOURCE_LOCK ENVIRONMENT
    FAIL_REGULAR_EXPRESSION SKIP_REGULAR_EXPRESSION PROCESSORS COST)
set(loginMatchRunner ${CMAKE_CURRENT_LIST_DIR}/canary)
set(loginMatchCanaries ${CMAKE_CURRENT_LIST_DIR}/../canaries)

function(check name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "CANARY_CHECKOUT" ""
        "LABELS;PACKAGES;COMMAND;INPUT;CANARY;CANARY_REQUIRES;${loginMatchProperties}")
    if(NOT arg_COMMAND OR arg_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "check(${name}) has no COMMAND, or words it does not know: ${arg_UNPARSED_ARGUMENTS}")
    endif()
    if(NOT DEFINED arg_TIMEOUT)
        set(arg_TIMEOUT 120)
    endif()
    string(REGEX REPLACE "\\..*" "" label ${name})
    set(labels ${label} ${arg_LABELS})
    if(CMAKE_SCRIPT_MODE_FILE)
        list(JOIN labels " " labels)
        list(JOIN arg_PACKAGES " " packages)
        set_property(GLOBAL APPEND PROPERTY loginMatchChecks "${name}\t${labels}\t${packages}")
        return()
    endif()
    add_test(NAME ${name} COMMAND ${arg_COMMAND} ${arg_INPUT})
    set_tests_properties(${name} PROPERTIES LABELS "${labels}")
    # One property at a time, so that a value that is a list stays one.
    foreach(property IN LISTS loginMatchProperties)
        if(DEFINED arg_${property})
            set_tests_properties(${name} PROPERTIES ${property} "${arg_${property}}")
        endif()
    endforeach()

    set(folder ${loginMatchCanaries}/${name})
    if(NOT DEFINED arg_CANARY AND IS_DIRECTORY ${folder})
        message(FATAL_ERROR "check(${name}) gives no CANARY for the cases in ${folder}")
    elseif(DEFINED arg_CANARY AND NOT IS_DIRECTORY ${folder})
        message(FATAL_ERROR "check(${name}) has CANARY, but there is no ${folder} of cases")
    elseif(NOT DEFINED arg_CANARY)
        return()
    endif()
    # A canary's failure is its runner's to judge, and it sets up nothing.
    set(options "")
    if(DEFINED arg_FAIL_REGULAR_EXPRESSION)
        list(APPEND options --fails-on "${arg_FAIL_REGULAR_EXPRESSION}")
    endif()
    if(arg_CANARY_CHECKOUT)
        list(APPEND options --checkout)
    endif()
    file(GLOB cases LIST_DIRECTORIES true ${folder}/*)
    foreach(case IN LISTS cases)
        if(NOT IS_DIRECTORY ${case})
            message(FATAL_ERROR "${case} is no folder: a check's canaries are folders, one case each")
        endif()
        get_filename_component(caseName ${case} NAME)
        set(canary ${name}.${caseName})
        add_test(NAME ${canary} COMMAND ${loginMatchRunner} ${case} ${options} -- ${arg_COMMAND} ${arg_CANARY})
        set_tests_properties(${canary} PROPERTIES LABELS "${labels}")
        set(arg_FIXTURES_REQUIRED ${arg_CANARY_REQUIRES})
        foreach(property IN ITEMS TIMEOUT RESOURCE_LOCK ENVIRONMENT PROCESSORS FIXTURES_REQUIRED)
            if(DEFINED arg_${property})
                set_tests_properties(${canary} PROPERTIES ${property} "${arg_${property}}")
            endif()
        endforeach()
    endforeach()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${folder})
endfunction()

# programs(LABEL [PROPERTY value...]...): the labels and properties of the
# tree's own test programs, which tests/CMakeLists.txt reads from
# loginMatchProgramTests.
function(programs label)
    if(CMAKE_SCRIPT_MODE_FILE)
        set_property(GLOBAL APPEND PROPERTY loginMatchChecks "${label}\t${label}\t")
        return()
    endif()
    set(loginMatchProgramTests LABELS ${label} ${ARGN} PARENT_SCOPE)
endfunction()
