# Run by CPack once it has installed the package's files into its staging
# tree, before it packs them. Makes of the staged files what Debian's
# debhelper makes of a package's: dh_strip removes the .comment and .note
# sections, which only name the tools that built a program, and dh_compress
# compresses the man pages and the changelog. So this happens only when CPack
# packages, never to what the build or a plain install leaves. gzip -n leaves
# the name and the time out of the header, so the files are the same
# whenever they are made; cpack-checks.cmake has made sure that there is a
# gzip.
find_program(gzip gzip NO_CACHE REQUIRED)
file(GLOB_RECURSE staged LIST_DIRECTORIES false RELATIVE ${CPACK_TEMPORARY_DIRECTORY}
    ${CPACK_TEMPORARY_DIRECTORY}/*)
foreach(file IN LISTS staged)
    set(path ${CPACK_TEMPORARY_DIRECTORY}/${file})
    if(file MATCHES "/share/man/man[^/]+/[^/]+$|/share/doc/[^/]+/changelog$")
        execute_process(COMMAND ${gzip} -9n ${path} RESULT_VARIABLE failed)
        if(failed)
            message(FATAL_ERROR "gzip could not compress ${file}")
        endif()
        continue()
    endif()
    file(READ ${path} magic LIMIT 4 HEX)
    if(magic STREQUAL "7f454c46")
        execute_process(
            COMMAND ${CPACK_LOGIN_MATCH_STRIP} --remove-section=.comment --remove-section=.note ${path}
            RESULT_VARIABLE failed)
        if(failed)
            message(FATAL_ERROR "${CPACK_LOGIN_MATCH_STRIP} could not strip ${file}")
        endif()
    endif()
endforeach()
