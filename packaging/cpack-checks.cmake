# Read by cpack before it makes a package. A .deb whose library dependencies
# could not be worked out would install and then fail to run, so refuse to
# make one rather than leave its Depends field out; and refuse one whose man
# page and changelog could not be compressed (staging.cmake). Every tool
# that is missing is named at once, with its package, so that one install
# mends them all.
if(CPACK_GENERATOR STREQUAL "DEB")
    # As CPack looks for them: a file that is not executable is not there.
    cmake_policy(PUSH)
    cmake_policy(SET CMP0109 NEW)
    set(commands dpkg-shlibdeps file gzip)
    set(packages dpkg-dev file gzip)
    set(dependencies "the package's dependencies cannot be worked out")
    set(reasons "${dependencies}" "${dependencies}" "the man page and the changelog cannot be compressed")
    set(missing "")
    set(missingPackages "")
    foreach(command package reason IN ZIP_LISTS commands packages reasons)
        find_program(found ${command} NO_CACHE)
        if(NOT found)
            string(APPEND missing "\n  ${command} was not found, so ${reason}")
            list(APPEND missingPackages ${package})
        endif()
        unset(found)
    endforeach()
    cmake_policy(POP)
    if(missing)
        list(REMOVE_DUPLICATES missingPackages)
        list(JOIN missingPackages " " missingPackages)
        message(FATAL_ERROR "cpack cannot make the package:${missing}\n"
            "(on Debian: apt-get install ${missingPackages})")
    endif()
endif()
