# Run by CPack once the .deb is made. CPack gives the members of the .deb's
# ar archive the modes of the files it wrote for them, so they follow the
# umask of the build (0664 under umask 0002). This gives every member the
# 0644 that dpkg-deb writes, so the package's bytes do not depend on the
# umask. An ar archive is an 8-byte signature and then, for every member, a
# 60-byte header of text fields (the mode at byte 40, 8 bytes; the size at
# byte 48, 10 bytes) followed by the data, padded to an even length.
set(mode "100644  ")
set(modeFile ${CPACK_TOPLEVEL_DIRECTORY}/ar-member-mode)
file(WRITE ${modeFile} "${mode}")
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(NOT package MATCHES "\\.deb$")
        continue()
    endif()
    file(SIZE ${package} packageSize)
    set(offset 8)
    while(offset LESS packageSize)
        file(READ ${package} header OFFSET ${offset} LIMIT 60)
        string(SUBSTRING "${header}" 40 8 memberMode)
        string(SUBSTRING "${header}" 48 10 memberSize)
        string(STRIP "${memberSize}" memberSize)
        if(NOT memberSize MATCHES "^[0-9]+$")
            message(FATAL_ERROR "${package}: no ar member header at byte ${offset}")
        endif()
        if(NOT memberMode STREQUAL mode)
            math(EXPR modeOffset "${offset} + 40")
            execute_process(
                COMMAND dd of=${package} bs=1 seek=${modeOffset} conv=notrunc status=none
                INPUT_FILE ${modeFile}
                RESULT_VARIABLE failed)
            if(failed)
                message(FATAL_ERROR "${package}: could not set the mode of a member")
            endif()
        endif()
        math(EXPR offset "${offset} + 60 + ${memberSize} + ${memberSize} % 2")
    endwhile()
endforeach()
file(REMOVE ${modeFile})
