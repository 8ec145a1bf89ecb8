# Run by CPack once it has installed the package's files into its staging
# tree, before it packs them. Compresses the man pages and the changelog
# there, as Debian's dh_compress does, so that the compressed files are made
# only when CPack packages. gzip -n leaves the name and the time out of the
# header, so the files are the same whenever they are made; cpack-checks.cmake
# has made sure that there is a gzip.
find_program(gzip gzip NO_CACHE REQUIRED)
file(GLOB_RECURSE staged LIST_DIRECTORIES false RELATIVE ${CPACK_TEMPORARY_DIRECTORY}
    ${CPACK_TEMPORARY_DIRECTORY}/*)
foreach(file IN LISTS staged)
    if(file MATCHES "/share/man/man[^/]+/[^/]+$|/share/doc/[^/]+/changelog$")
        execute_process(COMMAND ${gzip} -9n ${CPACK_TEMPORARY_DIRECTORY}/${file}
            RESULT_VARIABLE failed)
        if(failed)
            message(FATAL_ERROR "gzip could not compress ${file}")
        endif()
    endif()
endforeach()
