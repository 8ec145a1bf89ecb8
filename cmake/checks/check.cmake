# check(NAME DESCRIPTION "what it shows" COMMAND command... [INPUT argument...]
#       [CANARY suffix input]... [PACKAGES package...] [LABELS label...]
#       [TIMEOUT seconds] [COST seconds] [PROPERTY value...]...)
#
# One developer check, as a test of this tree. Its labels are its name up to
# the first dot, which `tools/check NAME` runs, and LABELS. Its command is
# COMMAND followed by INPUT. Each CANARY is a test of its own, NAME.SUFFIX, of
# the same command and properties on another input, which must fail: it shows
# that the check still finds what it is for. PACKAGES are the Debian packages
# that it needs. The test properties below (FIXTURES_REQUIRED,
# RESOURCE_LOCK, ...) are passed on; every check has a TIMEOUT, two minutes
# unless it says otherwise.
#
# Run as a script (cmake -P cmake/checks/list.cmake), it only lists each
# check: its name, labels, packages and description, a line each, with the
# fields apart by tabs; so what tools/check knows of the checks is kept here
# too.
function(check name)
    set(passed FIXTURES_SETUP FIXTURES_REQUIRED RESOURCE_LOCK ENVIRONMENT WORKING_DIRECTORY
        FAIL_REGULAR_EXPRESSION SKIP_RETURN_CODE PROCESSORS)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "DESCRIPTION;TIMEOUT;COST"
        "COMMAND;INPUT;CANARY;PACKAGES;LABELS;${passed}")
    if(arg_UNPARSED_ARGUMENTS OR NOT arg_COMMAND OR NOT arg_DESCRIPTION)
        message(FATAL_ERROR "check(${name}): no COMMAND or DESCRIPTION, or words it does not know: "
            "${arg_UNPARSED_ARGUMENTS}")
    endif()
    string(REGEX REPLACE "\\..*" "" label ${name})
    set(labels ${label} ${arg_LABELS})
    if(NOT arg_TIMEOUT)
        set(arg_TIMEOUT 120)
    endif()
    if(CMAKE_SCRIPT_MODE_FILE)
        list(JOIN labels " " labels)
        list(JOIN arg_PACKAGES " " packages)
        file(APPEND ${OUTPUT} "${name}\t${labels}\t${packages}\t${arg_DESCRIPTION}\n")
        return()
    endif()
    set(arg_LABELS ${labels})
    set(tests ${name})
    add_test(NAME ${name} COMMAND ${arg_COMMAND} ${arg_INPUT})
    list(LENGTH arg_CANARY count)
    if(count GREATER 0)
        math(EXPR last "${count} - 1")
        foreach(at RANGE 0 ${last} 2)
            math(EXPR next "${at} + 1")
            list(GET arg_CANARY ${at} suffix)
            list(GET arg_CANARY ${next} input)
            add_test(NAME ${name}.${suffix} COMMAND ${arg_COMMAND} ${input})
            set_tests_properties(${name}.${suffix} PROPERTIES WILL_FAIL TRUE)
            list(APPEND tests ${name}.${suffix})
        endforeach()
    endif()
    # One property at a time, so that a value that is a list stays one.
    foreach(property IN LISTS passed ITEMS LABELS TIMEOUT COST)
        if(DEFINED arg_${property})
            set_tests_properties(${tests} PROPERTIES ${property} "${arg_${property}}")
        endif()
    endforeach()
endfunction()
