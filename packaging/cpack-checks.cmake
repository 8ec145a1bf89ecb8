# Read by cpack before it makes a package. A .deb whose library dependencies
# could not be worked out would install and then fail to run, so refuse to
# make one rather than leave its Depends field out.
if(CPACK_GENERATOR STREQUAL "DEB")
    # As CPack looks for them: a file that is not executable is not there.
    cmake_policy(PUSH)
    cmake_policy(SET CMP0109 NEW)
    set(commands dpkg-shlibdeps file)
    set(packages dpkg-dev file)
    foreach(command package IN ZIP_LISTS commands packages)
        find_program(found ${command} NO_CACHE)
        if(NOT found)
            message(FATAL_ERROR "${command} was not found, so the package's dependencies "
                "cannot be worked out (on Debian: apt-get install ${package})")
        endif()
        unset(found)
    endforeach()
    cmake_policy(POP)
endif()
